/*
 * Converts points between view units, canvas units and the world. Each conversion works out the
 * scale afresh from the engine's current view, so a resized view needs no update call here. World
 * conversions pass through view units and leave the projection to the main camera.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/view.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Canvas);

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("expand", &Canvas::expand)
        .field("safeArea", &Canvas::safeArea);
}

// Blending logarithms treats doubling and halving as equal and opposite: a view twice as wide and
// half as high as the reference gives 1 at match 0.5, where a plain average gives 1.25. A
// reference side of zero or less gives 1 instead of a division by it.
float Canvas::scaleFactorFor(Vec2 view, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    float lw = std::log2(view.x / reference.x), lh = std::log2(view.y / reference.y);
    return std::exp2(lw + (lh - lw) * match);
}

float Canvas::scaleFactor() const {
    Vec2 view = engine().view().size;
    // A 1440x1080 view on a 1920x1080 reference gives min(0.75, 1) = 0.75, so size() is 1920x1440.
    if (expand && referenceResolution.x > 0 && referenceResolution.y > 0)
        return std::min(view.x / referenceResolution.x, view.y / referenceResolution.y);
    return scaleFactorFor(view, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    Vec2 view = engine().view().size;
    return {view.x / s, view.y / s};
}

Rect Canvas::rootRect() const {
    Vec2 s = size();
    if (!safeArea) return {0, 0, s.x, s.y};
    const ViewShape& v = engine().view();
    // The corners are crossed because y flips: the view's largest safe y becomes the canvas's
    // smallest.
    return Rect::fromMinMax(fromView({v.safeMin.x, v.safeMax.y}), fromView({v.safeMax.x, v.safeMin.y}));
}

Vec2 Canvas::fromView(Vec2 view) const {
    float s = scaleFactor();
    return {view.x / s, (engine().view().size.y - view.y) / s};
}

Vec2 Canvas::toView(Vec2 p) const {
    float s = scaleFactor();
    return {p.x * s, engine().view().size.y - p.y * s};
}

Vec3 Canvas::toWorld(Vec2 p) const {
    Camera* cam = Camera::mainOf(engine());
    Vec2 v = toView(p);
    // Without a camera, view units stand in for world units, matching fromWorld.
    if (!cam) return {v.x, v.y, 0};
    return cam->viewToWorld(v);
}

Vec2 Canvas::fromWorld(Vec3 world) const {
    Camera* cam = Camera::mainOf(engine());
    if (!cam) return fromView(world.xy());
    return fromView(cam->worldToView(world));
}

Canvas* Canvas::of(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o; o = o->parentObject())
        if (Canvas* c = o->getBehaviour<Canvas>()) found = c; // the outermost one is the root
    return found;
}

Vec3 Canvas::worldPositionOf(const SceneObject& widget) {
    UiFrame f = uiFrameOf(widget);
    if (!f.canvas) return widget.transform().position();
    return f.canvas->toWorld(f.origin);
}

void Canvas::awake() { engine().system<UiSystem>(); }

} // namespace engine
