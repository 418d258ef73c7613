#pragma once
// A line (or wrapped lines) of text on a canvas, drawn with one of the game's fonts inside its
// rectangle. The picture is rasterised once and kept until the text, font, size or colour changes.
// With a `key` the text is the language table's (platform/core/text_table.hpp), in the player's
// language, and follows a change of language at once.
//
// JSON: {"type": "Text", "key": "menu.play", "text": " x 0", "font": "fonts/Quicksand-Bold.ttf", "fontSize": 48,
//        "color": "#ffffff", "alignment": "MiddleCenter", "wrap": true, "raycastTarget": true}
#include <string>

#include "platform/core/text_table.hpp"
#include "platform/render/named_enum.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <> struct EnumNames<TextAnchor> {
    static const std::vector<std::pair<TextAnchor, const char*>>& list() {
        static const std::vector<std::pair<TextAnchor, const char*>> l{
            {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
            {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
            {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
            {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
            {TextAnchor::LowerRight, "LowerRight"}};
        return l;
    }
};
template <> struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "fonts/Quicksand-Bold.ttf";

    std::string text;
    std::string key; // a text of the language table, shown in place of `text`
    std::string font = kDefaultFont; // asset path of a TrueType font
    int fontSize = 40;               // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // wrap at the rectangle's width

    Text() { raycastTarget = false; }
    void awake() override; // a font that isn't there is reported here (the default is drawn instead)
    // Shows the table's text for `key`, its named fields filled in; a change of language shows
    // it again in the new one.
    void show(std::string key, TextFields fields = {});
    // Shows a text of the game's own making (a number), not the table's.
    void showPlain(std::string value);
    void refreshLanguage();
    static void reflect(Reflect<Text>& r);

private:
    TextFields fields_;
};

} // namespace engine
