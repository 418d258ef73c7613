#pragma once
// Base of the widgets that draw something (image, text): a colour and whether the pointer can hit
// it. A graphic draws its object's rectangle; widgets without a RectTransform use their parent's.
// `hitMargin` (canvas units) lets the pointer miss the picture by that much on every side and still
// hit it: a finger-sized target around a small picture.
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color{};
    bool raycastTarget = true;
    float hitMargin = 0;

    RectTransform* rectTransform() const;
    Rect canvasRect() const { return uiFrameOf(object()).canvasRect(); }

    void awake() override;
    template <class R> static void reflectGraphic(R& r) {
        r.field("color", &Graphic::color)
            .field("raycastTarget", &Graphic::raycastTarget)
            .field("hitMargin", &Graphic::hitMargin);
    }
};

} // namespace engine
