/*
 * Chooses the words of a text object, from the language table by key or from a plain string.
 * show() stores the key and its fields, and refreshLanguage() fills the table's format with them
 * again whenever it is called.
 */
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
    // Checked last, so the words are already set when this throws.
    if (font != kDefaultFont && !engine().assets().find(font))
        throw std::runtime_error("missing font \"" + font + "\" (the default font is used)");
}

void Text::show(std::string k, TextFields fields) {
    key = std::move(k);
    fields_ = std::move(fields);
    refreshLanguage();
}

void Text::showPlain(std::string value) {
    // Without a key, refreshLanguage() returns early and leaves the plain text alone.
    key.clear();
    fields_.clear();
    text = std::move(value);
}

void Text::refreshLanguage() {
    if (key.empty()) return;
    const std::string& format = texts(engine()).get(key);
    // A copy of a filled-in text keeps the original's words: its fields stayed with the original.
    if (fields_.empty() && !text.empty() && format.find('{') != std::string::npos) return;
    text = TextTable::fill(format, fields_);
}

} // namespace engine
