#include "platform/ui/text.hpp"

#include <stdexcept>

#include "platform/core/engine.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Text);

void Text::reflect(Reflect<Text>& r) {
    reflectGraphic(r);
    r.field("text", &Text::text)
        .field("key", &Text::key)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap);
}

} // namespace engine

namespace engine {

void Text::awake() {
    Graphic::awake();
    refreshLanguage();
    if (font != kDefaultFont && !engine().assets().find(font))
        throw std::runtime_error("missing font \"" + font + "\" (the default font is used)");
}

void Text::show(std::string k, TextFields fields) {
    key = std::move(k);
    fields_ = std::move(fields);
    refreshLanguage();
}

void Text::showPlain(std::string value) {
    key.clear();
    fields_.clear();
    text = std::move(value);
}

void Text::refreshLanguage() {
    if (!key.empty()) text = texts(engine()).format(key, fields_);
}

} // namespace engine
