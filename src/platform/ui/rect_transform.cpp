/*
 * Works out where UI rectangles lie by walking from the canvas root down to an object, turning
 * each parent's frame into its child's. A layout read also writes: uiChildFrame() settles
 * differences between the anchored position and the object's transform, then records what it wrote
 * so that a later outside move can be noticed. Each rect, size or canvas query goes through this
 * walk again, so ancestors are settled before their children.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/ui/canvas.hpp"

namespace engine {

ENGINE_BEHAVIOUR(RectTransform);

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

// Takes the corners in either order, so a frame mirrored by a negative scale still gives a
// rectangle with positive width and height.
Rect Rect::fromMinMax(Vec2 a, Vec2 b) {
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Rect::intersect(const Rect& o) const {
    Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    Vec2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    // Rectangles that don't meet give zero size instead of a negative one: spans 0..10 and 20..30
    // give x 20, width 0.
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect UiFrame::canvasRect() const { return Rect::fromMinMax(toCanvas(local.min()), toCanvas(local.max())); }

Vec2 RectTransform::anchorReference(const Rect& p) const {
    Vec2 aMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 aMax{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

bool isCanvasRoot(const SceneObject& o) {
    if (!o.getBehaviour<Canvas>()) return false;
    for (SceneObject* p = o.parentObject(); p; p = p->parentObject())
        if (p->getBehaviour<Canvas>()) return false;
    return true;
}

UiFrame uiChildFrame(const UiFrame& pf, const SceneObject& o) {
    RectTransform* rt = o.getBehaviour<RectTransform>();
    UiFrame f;
    f.canvas = pf.canvas;
    Vec3 ls = o.transform().localScale();
    f.scale = {pf.scale.x * ls.x, pf.scale.y * ls.y};
    Vec3 lp = o.transform().localPosition();
    if (!rt) {
        f.origin = pf.toCanvas(lp.xy());
        f.local = {pf.local.x - lp.x, pf.local.y - lp.y, pf.local.width, pf.local.height};
        return f;
    }
    // With a parent spanning 0..1000 and centred anchors the reference is 500, so a transform
    // moved to x 620 becomes an anchored position of 120. Before the first layout a transform at
    // zero counts as unmoved, and the anchored position is kept.
    Vec2 ref = rt->anchorReference(pf.local);
    // Code (or a copy made at a position) moved the transform: adopt it.
    if ((rt->hasWritten_ && lp.xy() != rt->written_) || (!rt->hasWritten_ && lp.xy() != Vec2{}))
        rt->anchoredPosition = lp.xy() - ref;
    Vec2 pivotPos = ref + rt->anchoredPosition;
    // Written when it differs, keeping z, which layout doesn't use.
    if (!rt->hasWritten_ || lp.xy() != pivotPos)
        const_cast<SceneObject&>(o).transform().setLocalPosition({pivotPos.x, pivotPos.y, lp.z});
    rt->written_ = pivotPos;
    rt->hasWritten_ = true;
    // Anchors 0 and 1 in a parent 800 wide with a size delta of -40 give a width of 760.
    Vec2 span{(rt->anchorMax.x - rt->anchorMin.x) * pf.local.width, (rt->anchorMax.y - rt->anchorMin.y) * pf.local.height};
    Vec2 size = span + rt->sizeDelta;
    f.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    f.origin = pf.toCanvas(pivotPos);
    return f;
}

UiFrame uiRootFrame(const Canvas& c) {
    return {{0, 0}, {1, 1}, c.rootRect(), const_cast<Canvas*>(&c)};
}

UiFrame uiFrameOf(const SceneObject& o) {
    if (isCanvasRoot(o)) return uiRootFrame(*o.getBehaviour<Canvas>());
    SceneObject* parent = o.parentObject();
    // Without a parent there is no span to anchor to: the size delta is the whole size, and the
    // transform is neither read nor written.
    if (!parent) {
        UiFrame f;
        if (RectTransform* rt = o.getBehaviour<RectTransform>()) {
            Vec2 size = rt->sizeDelta;
            f.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        }
        return f;
    }
    return uiChildFrame(uiFrameOf(*parent), o);
}

Rect RectTransform::rect() const { return uiFrameOf(object()).local; }

Rect RectTransform::canvasRect() const { return uiFrameOf(object()).canvasRect(); }
UiFrame RectTransform::frame() const { return uiFrameOf(object()); }
Canvas* RectTransform::canvas() const { return Canvas::of(object()); }
void RectTransform::sync() const { (void)uiFrameOf(object()); }

// The size is the anchors' span plus the size delta, so adding the difference reaches the wanted
// size without working out the span.
void RectTransform::setSize(Vec2 size) {
    Rect now = rect();
    sizeDelta = sizeDelta + (size - now.size());
}

void RectTransform::awake() { sync(); }

} // namespace engine
