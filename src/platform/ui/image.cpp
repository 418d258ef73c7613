/*
 * Sizes an image from the sprite it shows, the override first; an invalid sprite gives a zero
 * native size.
 */
#include "platform/ui/image.hpp"

#include "platform/core/scene_object.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Image);

void Image::reflect(Reflect<Image>& r) {
    reflectGraphic(r);
    r.field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillAmount", &Image::fillAmount)
        .field("fillOrigin", &Image::fillOrigin);
}

Vec2 Image::nativeSize() const {
    const Sprite& s = activeSprite();
    if (!s.valid()) return {};
    return s.textureSize() * (Sprite::kDefaultPixelsPerUnit / s.pixelsPerUnit());
}

void Image::setNativeSize() {
    if (!activeSprite().valid()) return;
    if (RectTransform* rt = rectTransform()) {
        // With both anchors on one point the parent's size adds nothing, so the size delta alone
        // is the rectangle's size.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = nativeSize();
    }
}

} // namespace engine
