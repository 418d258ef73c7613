/*
 * Registers the text fields for scene files and checks the font when the object wakes.
 */
#include "platform/ui/text.hpp"

#include <stdexcept>

#include "platform/core/engine.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Text);

void Text::reflect(Reflect<Text>& r) {
    reflectGraphic(r);
    r.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap);
}

} // namespace engine

namespace engine {

// The base class wakes first, so its setup is done even when the font check throws. The default
// font is not looked up.
void Text::awake() {
    Graphic::awake();
    if (font != kDefaultFont && !engine().assets().find(font))
        throw std::runtime_error("missing font \"" + font + "\" (the default font is used)");
}

} // namespace engine
