#pragma once
// A picture on a canvas, stretched over its rectangle. Without a sprite it is a plain rectangle
// of its colour (panels, the fade overlay). `overrideSprite`, when set, is shown instead of
// `sprite`.
//
// JSON: {"type": "Image", "sprite": "sprites/ui/heart_full.svg", "overrideSprite": null,
//        "color": "#ffffff", "raycastTarget": true, "preserveAspect": false,
//        "fillAmount": 1, "fillOrigin": "Left"}
// `fillAmount` below 1 shows only that fraction of the picture, from the fill origin.
#include "platform/render/named_enum.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };
template <> struct EnumNames<FillOrigin> {
    static const std::vector<std::pair<FillOrigin, const char*>>& list() {
        static const std::vector<std::pair<FillOrigin, const char*>> l{
            {FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}, {FillOrigin::Bottom, "Bottom"}, {FillOrigin::Top, "Top"}};
        return l;
    }
};
template <> struct FieldCodec<FillOrigin> : NamedEnumCodec<FillOrigin> {};

class Image : public Graphic {
public:
    Sprite sprite;
    Sprite overrideSprite;
    bool preserveAspect = false;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;

    const Sprite& activeSprite() const { return overrideSprite.valid() ? overrideSprite : sprite; }
    // The shown sprite's size in canvas units: its pixels x 100 / its pixels per unit.
    Vec2 nativeSize() const;
    // Makes the rectangle the shown sprite's native size (through the size delta).
    void setNativeSize();

    static void reflect(Reflect<Image>& r);
};

} // namespace engine
