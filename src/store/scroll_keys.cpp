#include "store/scroll_keys.hpp"

#include <string>

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/scroll_rect.hpp"

ENGINE_BEHAVIOUR(ScrollKeys);

void ScrollKeys::reflect(engine::Reflect<ScrollKeys>& r) { r.field("speed", &ScrollKeys::speed); }

void ScrollKeys::update() {
    float axis = engine().input().getAxisRaw(std::string(vocab::input::Horizontal));
    auto* scroll = object().getBehaviour<engine::ScrollRect>();
    // Stepping through the cards by the menu keys scrolls the focused card into view instead.
    if (axis == 0 || !scroll || scroll->scrollSensitivity <= 0 || engine::FocusScope::keysInUse()) return;
    // Right shows the cards further right: the strip moves left. The wheel's step is the unit.
    float step = -axis * speed * engine().unscaledDeltaTime() / scroll->scrollSensitivity;
    scroll->scroll({step, 0});
}
