#include "platform/ui/text.hpp"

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
