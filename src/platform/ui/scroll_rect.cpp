/*
 * Moves a content rectangle within a viewport from drags, wheel steps, scroll-into-view requests
 * and a per-frame tick. Each of them works out a target for the content's bottom-left corner in
 * canvas units, corrects it with calculateOffset() as the movement type asks, and hands it to
 * moveContentTo(), which changes the anchored position. While a drag lasts, tick() measures the
 * content's velocity; after endDrag() it uses that velocity for inertia and spring-back.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(ScrollRect);

void ScrollRect::reflect(Reflect<ScrollRect>& r) {
    r.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

void ScrollRect::awake() { engine().system<UiSystem>(); }

Rect ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->canvasRect();
    return uiFrameOf(object()).canvasRect();
}

Rect ScrollRect::contentRect() const {
    RectTransform* c = content.get();
    // Without a content the viewport stands in for it, which leaves nothing to correct.
    if (!c) return viewRect();
    UiFrame f = c->frame();
    Rect r = f.canvasRect();
    Rect v = viewRect();
    Vec2 pivot = c->pivot;
    // A content smaller than the viewport is treated as the viewport's size about its pivot.
    if (r.width < v.width) {
        // With a view 400 wide and a content 300 wide the excess is 100: pivot 0 leaves the left
        // edge in place, pivot 0.5 moves it 50 left.
        float excess = v.width - r.width;
        r.x -= excess * pivot.x;
        r.width = v.width;
    }
    if (r.height < v.height) {
        float excess = v.height - r.height;
        r.y -= excess * pivot.y;
        r.height = v.height;
    }
    return r;
}

// The result is a correction, not a distance: a view of 0..400 and a content of -100..500 moved by
// 150 puts the left edge at 50, so x is -50. A gap at the left or the top is closed first when
// both ends have one.
Vec2 ScrollRect::calculateOffset(Rect content, Rect view, Vec2 delta, bool h, bool v) {
    Vec2 offset{};
    Vec2 lo = content.min() + delta, hi = content.max() + delta;
    if (h) {
        if (lo.x > view.x)
            offset.x = view.x - lo.x;
        else if (hi.x < view.x + view.width)
            offset.x = view.x + view.width - hi.x;
    }
    if (v) {
        if (hi.y < view.y + view.height)
            offset.y = view.y + view.height - hi.y;
        else if (lo.y > view.y)
            offset.y = view.y - lo.y;
    }
    return offset;
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    return calculateOffset(contentRect(), viewRect(), delta, horizontal, vertical);
}

// Grows ever more slowly and stays below the view's size: a pull of 100 in a view of 400 gives
// about 48. The sign follows the pull.
float ScrollRect::rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// Approximates a critically damped spring, which closes in on the target without swinging. The
// caller must keep `vel` between steps, as it is both read and updated here.
float ScrollRect::smoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // A step that would pass the target stops on it, with the velocity at zero.
    if ((originalTo - current > 0.0f) == (out > originalTo)) {
        out = originalTo;
        vel = (out - originalTo) / dt;
    }
    return out;
}

Vec2 ScrollRect::contentCorner() const {
    RectTransform* c = content.get();
    return c ? c->canvasRect().min() : Vec2{};
}

void ScrollRect::moveContentTo(Vec2 corner) {
    RectTransform* c = content.get();
    if (!c) return;
    // This read also adopts a pending move of the content's transform, so it has to come before
    // the anchored position is changed.
    Vec2 now = contentCorner();
    Vec2 d = corner - now;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (d == Vec2{}) return;
    SceneObject* parent = c->object().parentObject();
    // The anchored position is in the parent's units: 60 canvas units under a scale of 2 are 30.
    // An axis scaled to zero isn't moved.
    Vec2 scale = parent ? uiFrameOf(*parent).scale : Vec2{1, 1};
    c->anchoredPosition.x += scale.x != 0 ? d.x / scale.x : 0;
    c->anchoredPosition.y += scale.y != 0 ? d.y / scale.y : 0;
    c->sync();
}

void ScrollRect::beginDrag(Vec2 p) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = p;
    contentStart_ = contentCorner();
}

void ScrollRect::drag(Vec2 p) {
    if (!dragging_ || !content) return;
    // Measured from where the drag began, not from the last step, so resistance already applied
    // isn't applied again.
    Vec2 target = contentStart_ + (p - pointerStart_);
    Vec2 offset = calculateOffset(target - contentCorner());
    target = target + offset;
    if (movementType == MovementType::Elastic) {
        Rect v = viewRect();
        // The target now sits on the edge of the range, and this lets it out again by the resisted
        // part: 100 past the left edge gives an offset of -100 and ends about 48 past it in a view
        // of 400.
        if (offset.x != 0) target.x -= rubberDelta(offset.x, v.width);
        if (offset.y != 0) target.y -= rubberDelta(offset.y, v.height);
    }
    moveContentTo(target);
}

void ScrollRect::scroll(Vec2 wheel) {
    if (!content) return;
    Vec2 d{wheel.x, wheel.y};
    // A vertical wheel scrolls a horizontal strip: turned down (towards the player) it moves the
    // strip on to what follows, left, as a page under a wheel moves up to show what is below.
    if (!vertical && d.x == 0) d = {d.y, 0};
    Vec2 target = contentCorner() + d * scrollSensitivity;
    // Elastic content may be wheeled past its end; tick() brings it back.
    if (movementType == MovementType::Clamped) target = target + calculateOffset(target - contentCorner());
    moveContentTo(target);
}

void ScrollRect::tick(float dt) {
    if (!content || dt <= 0) return;
    Vec2 offset = calculateOffset({0, 0});
    // During a drag the pointer holds the content, so neither spring nor inertia may move it.
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 pos = contentCorner();
        float* axesPos[2] = {&pos.x, &pos.y};
        float* axesVel[2] = {&velocity.x, &velocity.y};
        float axesOff[2] = {offset.x, offset.y};
        for (int a = 0; a < 2; ++a) {
            // The spring takes over an axis while it is out of range, starting from the fling's
            // speed; the other axis can go on coasting.
            if (movementType == MovementType::Elastic && axesOff[a] != 0) {
                float speed = *axesVel[a];
                *axesPos[a] = smoothDamp(*axesPos[a], *axesPos[a] + axesOff[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0;
                *axesVel[a] = speed;
            } else if (inertia) {
                *axesVel[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(*axesVel[a]) < 1.0f) *axesVel[a] = 0;
                *axesPos[a] += *axesVel[a] * dt;
            } else {
                *axesVel[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos = pos + calculateOffset(pos - contentCorner());
        moveContentTo(pos);
    }
    Vec2 corner = contentCorner();
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 now = (corner - previousCorner_) * (1.0f / dt);
        // Blends the measured speed in, a fifth of the difference at dt 0.02, so one uneven frame
        // doesn't decide the fling.
        float k = std::min(1.0f, dt * 10.0f);
        velocity = velocity + (now - velocity) * k;
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    // Kept up to date outside drags too, so a drag's first measurement doesn't include older
    // movement.
    previousCorner_ = corner;
    hasPrevious_ = true;
}

void ScrollRect::scrollIntoView(Rect r) {
    Rect v = viewRect();
    auto shift = [](float lo, float hi, float viewLo, float viewHi) {
        // The low edge wins when the rectangle is larger than the view and sticks out at both
        // ends.
        if (lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return viewHi - hi;
        return 0.0f;
    };
    Vec2 d{horizontal ? shift(r.x, r.x + r.width, v.x, v.x + v.width) : 0.0f,
           vertical ? shift(r.y, r.y + r.height, v.y, v.y + v.height) : 0.0f};
    if (d.x == 0 && d.y == 0) return;
    // Keeps the content within its range, even if the rectangle then stays partly outside the
    // view. Unrestricted movement gets no correction.
    d = d + calculateOffset(d);
    velocity = {};
    moveContentTo(contentCorner() + d);
}

} // namespace engine
