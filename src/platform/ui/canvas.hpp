#pragma once
// A canvas: the root of a tree of widgets drawn above the world. Its reference resolution is
// scaled to the view (1920 x 1080 view units) by
//   scale = exp(lerp(log(view.w / ref.w), log(view.h / ref.h), matchWidthOrHeight)),
// so its size in canvas units is view / scale. Canvases draw (and take pointer input) in
// sorting order, the highest on top.
//
// JSON: {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
//        "sortingOrder": 0}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    float scaleFactor() const; // view units per canvas unit
    Vec2 size() const;         // canvas units
    static float scaleFactorFor(Vec2 view, Vec2 reference, float match);

    // View units (origin top-left, y down) <-> canvas units (origin bottom-left, y up).
    Vec2 fromView(Vec2 view) const;
    Vec2 toView(Vec2 canvasPoint) const;
    // Through the main camera (the view's centre without one).
    Vec3 toWorld(Vec2 canvasPoint) const;
    Vec2 fromWorld(Vec3 world) const;

    // Where a widget's pivot is in the world (through the main camera): effects and sounds "at" a
    // HUD icon use it. Objects outside a canvas give their own position.
    static Vec3 worldPositionOf(const SceneObject& widget);

    // The canvas an object is drawn on (the outermost one above it), or nullptr.
    static Canvas* of(const SceneObject& object);

    void awake() override;
    static void reflect(Reflect<Canvas>& r);
};

} // namespace engine
