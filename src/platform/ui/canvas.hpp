#pragma once
// A canvas: the root of a tree of widgets drawn above the world. Its reference resolution is
// scaled to the view (1080 view units high, 1920 wide on a 16:9 screen) by
//   scale = exp(lerp(log(view.w / ref.w), log(view.h / ref.h), matchWidthOrHeight)),
// or with `expand` by min(view.w / ref.w, view.h / ref.h), so that the canvas is at least its
// reference resolution both ways and a wider or taller screen gives it room at the sides or
// above and below. Its size in canvas units is view / scale. With `safeArea` its children anchor
// to the view's safe area (clear of notches and rounded corners) instead of its edges. Canvases
// draw (and take pointer input) in sorting order, the highest on top.
//
// JSON: {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
//        "expand": false, "safeArea": false, "sortingOrder": 0}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    bool expand = false;
    bool safeArea = false;

    float scaleFactor() const; // view units per canvas unit
    Vec2 size() const;         // canvas units
    Rect rootRect() const;     // what its children anchor to: all of it, or its safe area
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
