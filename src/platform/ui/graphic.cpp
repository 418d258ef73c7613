/*
 * Finds the rectangle on the graphic's own object and requests the UI system on waking.
 */
#include "platform/ui/graphic.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const { return object().getBehaviour<RectTransform>(); }

void Graphic::awake() { engine().system<UiSystem>(); }

} // namespace engine
