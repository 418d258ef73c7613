/*
 * Keeps a list of running value moves and steps it in afterUpdate(). The free functions choose a
 * kind, pack the target into a Vec3 and go through start(), which takes the current value as the
 * starting point. read() and write() translate a kind into a transform or rectangle field. Each
 * step is computed from the fixed start and end, not from the previous step, so rounding doesn't
 * build up and outside changes to the same value are overwritten.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>

#include "platform/ui/rect_transform.hpp"

namespace engine {

namespace tween {

float ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Half the time covers three quarters of the way: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

namespace {
TweenSystem& sys(SceneObject& o) { return o.engine().system<TweenSystem>(); }
} // namespace

TweenId move(SceneObject& o, Vec3 target, float s, std::function<void()> done) {
    return sys(o).start(o, Kind::Position, target, s, std::move(done));
}
TweenId moveLocal(SceneObject& o, Vec3 target, float s, std::function<void()> done) {
    return sys(o).start(o, Kind::LocalPosition, target, s, std::move(done));
}
TweenId moveX(RectTransform& r, float x, float s, std::function<void()> done) {
    return sys(r.object()).start(r.object(), Kind::AnchoredX, {x, 0, 0}, s, std::move(done));
}
TweenId moveY(RectTransform& r, float y, float s, std::function<void()> done) {
    return sys(r.object()).start(r.object(), Kind::AnchoredY, {0, y, 0}, s, std::move(done));
}
TweenId moveAnchored(RectTransform& r, Vec2 to, float s, std::function<void()> done) {
    return sys(r.object()).start(r.object(), Kind::AnchoredPosition, to, s, std::move(done));
}
TweenId size(RectTransform& r, Vec2 to, float s, std::function<void()> done) {
    return sys(r.object()).start(r.object(), Kind::Size, to, s, std::move(done));
}
TweenId scale(SceneObject& o, Vec3 to, float s, std::function<void()> done) {
    return sys(o).start(o, Kind::Scale, to, s, std::move(done));
}

void cancel(TweenId id) {
    // An id names no object, so the system is looked up through the current engine; without either
    // there is nothing to cancel.
    if (Engine* e = Engine::currentOrNull())
        if (auto* t = e->findSystem<TweenSystem>()) t->cancel(id);
}
void cancelAll(SceneObject& o) {
    if (auto* t = o.engine().findSystem<TweenSystem>()) t->cancelAll(o);
}
bool isTweening(const SceneObject& o) {
    auto* t = o.engine().findSystem<TweenSystem>();
    return t && t->isTweening(o);
}

} // namespace tween

using tween::Kind;

Vec3 TweenSystem::read(SceneObject& o, Kind kind) {
    auto* rt = o.getBehaviour<RectTransform>();
    switch (kind) {
    case Kind::Position: return o.transform().position();
    case Kind::LocalPosition: return o.transform().localPosition();
    case Kind::Scale: return o.transform().localScale();
    case Kind::AnchoredX:
    case Kind::AnchoredY:
    case Kind::AnchoredPosition:
        if (!rt) return {};
        // If code moved the transform, anchoredPosition is out of date until sync() adopts the new
        // place.
        rt->sync();
        return rt->anchoredPosition;
    case Kind::Size: return rt ? Vec3(rt->sizeDelta) : Vec3{};
    }
    return {};
}

void TweenSystem::write(SceneObject& o, Kind kind, Vec3 v) {
    auto* rt = o.getBehaviour<RectTransform>();
    switch (kind) {
    case Kind::Position: o.transform().setPosition(v); break;
    case Kind::LocalPosition: o.transform().setLocalPosition(v); break;
    case Kind::Scale: o.transform().setLocalScale(v); break;
    case Kind::AnchoredX:
        if (rt) rt->anchoredPosition.x = v.x;
        break;
    case Kind::AnchoredY:
        if (rt) rt->anchoredPosition.y = v.y;
        break;
    case Kind::AnchoredPosition:
        if (rt) rt->anchoredPosition = v.xy();
        break;
    case Kind::Size:
        if (rt) rt->sizeDelta = v.xy();
        break;
    }
    // Works in both directions: a new anchored position or size reaches the transform, and a new
    // transform position reaches anchoredPosition.
    if (rt) rt->sync();
}

tween::TweenId TweenSystem::start(SceneObject& o, Kind kind, Vec3 target, float seconds,
                                  std::function<void()> onComplete) {
    // Matches the exact kind only, so an AnchoredX and an AnchoredPosition tween on one object
    // both run, the later one in the list writing last.
    cancelAll(o, kind);
    Tween t;
    t.id = ++next_;
    t.object = o.weak_from_this();
    // Only compared as an identity, never followed; access to the object goes through the weak
    // pointer.
    t.raw = &o;
    t.kind = kind;
    t.to = target;
    t.duration = seconds;
    t.madeInFrame = engine_.frameCount();
    t.onComplete = std::move(onComplete);
    t.from = read(o, kind);
    t.started = true;
    tweens_.push_back(std::move(t));
    return next_;
}

void TweenSystem::cancelAll(const SceneObject& o, Kind kind) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.raw == &o && t.kind == kind; });
}

void TweenSystem::cancel(tween::TweenId id) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

void TweenSystem::cancelAll(const SceneObject& o) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.raw == &o; });
}

bool TweenSystem::isTweening(const SceneObject& o) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.raw == &o; });
}

void TweenSystem::afterUpdate() {
    float dt = engine_.deltaTime();
    std::vector<std::function<void()>> finished;
    // Index loop: completion callbacks run after the pass, so the list is stable here.
    for (std::size_t i = 0; i < tweens_.size();) {
        Tween& t = tweens_[i];
        auto o = t.object.lock();
        if (!o || o->destroyed()) {
            tweens_.erase(tweens_.begin() + static_cast<long>(i));
            continue;
        }
        if (t.madeInFrame == engine_.frameCount()) {
            ++i;
            continue;
        }
        t.elapsed += dt;
        // The small tolerance ends a tween whose summed float steps fall just short of the
        // duration. Testing for a duration of 0 or less first also keeps the division below from
        // dividing by zero. At 0.1 s of 0.5 s, ease(0.2) gives k = 0.36.
        bool done = t.duration <= 0 || t.elapsed >= t.duration - 1e-6f;
        float k = done ? 1.0f : tween::ease(t.elapsed / t.duration);
        Vec3 now = t.from + (t.to - t.from) * k;
        Vec3 cur = read(*o, t.kind);
        // Only the tweened component of a one-axis move is written.
        if (t.kind == Kind::AnchoredX) now = {now.x, cur.y, cur.z};
        if (t.kind == Kind::AnchoredY) now = {cur.x, now.y, cur.z};
        write(*o, t.kind, now);
        if (done) {
            // Moved out before the erase, after which t no longer refers to this tween.
            if (t.onComplete) finished.push_back(std::move(t.onComplete));
            tweens_.erase(tweens_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    // The finished tweens have already left the list, so a callback can start the next move on the
    // same object without cancelling or seeing its own.
    for (auto& f : finished) engine_.dispatch("tween complete", nullptr, f);
}

} // namespace engine
