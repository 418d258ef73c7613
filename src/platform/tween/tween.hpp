#pragma once
// Tweens: moves of a value to a target over a duration, in scaled game time (they stand still
// while the time scale is 0), with one easing for all: ease-out quadratic, f(t) = 1 - (1 - t)^2
// (quick start, gentle arrival).
//
// A new tween of the same kind on the same target replaces the one that is running: the running
// one stops where it is (its completion callback does not run) and the new one starts from the
// current value. Tweens of different kinds (a position and a size) run side by side.
// A tween whose object is destroyed ends silently. Tweens keep running on inactive objects.
// A tween made during a frame takes its first step in the next frame, so it ends `seconds` of game
// time after it was made; a duration of 0 or less sets the target at the next step.
//
//   engine::tween::move(hornet, heroPosition, 1.5f);          // world position
//   engine::tween::moveY(panelRect, 0.0f, 0.5f);             // a rectangle's anchored y
//   engine::tween::size(starRect, {197, 189}, 0.5f);         // a rectangle's size (size delta)
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/math.hpp"

namespace engine {

class RectTransform;
class SceneObject;

namespace tween {

using TweenId = unsigned long long;
enum class Kind { Position, LocalPosition, AnchoredX, AnchoredY, AnchoredPosition, Size, Scale };

float ease(float t); // the default easing, t in 0..1

TweenId move(SceneObject& object, Vec3 target, float seconds, std::function<void()> onComplete = {});
TweenId moveLocal(SceneObject& object, Vec3 target, float seconds, std::function<void()> onComplete = {});
TweenId moveX(RectTransform& rect, float x, float seconds, std::function<void()> onComplete = {});
TweenId moveY(RectTransform& rect, float y, float seconds, std::function<void()> onComplete = {});
TweenId moveAnchored(RectTransform& rect, Vec2 to, float seconds, std::function<void()> onComplete = {});
TweenId size(RectTransform& rect, Vec2 to, float seconds, std::function<void()> onComplete = {});
TweenId scale(SceneObject& object, Vec3 to, float seconds, std::function<void()> onComplete = {});

void cancel(TweenId id);
void cancelAll(SceneObject& object);
bool isTweening(const SceneObject& object);

} // namespace tween

class TweenSystem : public System {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    tween::TweenId start(SceneObject& object, tween::Kind kind, Vec3 target, float seconds,
                         std::function<void()> onComplete);
    void cancel(tween::TweenId id);
    void cancelAll(const SceneObject& object);
    bool isTweening(const SceneObject& object) const;
    std::size_t running() const { return tweens_.size(); }

    void afterUpdate() override;

private:
    struct Tween {
        tween::TweenId id;
        std::weak_ptr<SceneObject> object;
        const SceneObject* raw;
        tween::Kind kind;
        Vec3 from, to;
        float duration, elapsed = 0;
        bool started = false; // got its start value
        unsigned long long madeInFrame;
        std::function<void()> onComplete;
    };
    void cancelAll(const SceneObject& object, tween::Kind kind);
    static Vec3 read(SceneObject& o, tween::Kind kind);
    static void write(SceneObject& o, tween::Kind kind, Vec3 v);
    Engine& engine_;
    std::vector<Tween> tweens_;
    tween::TweenId next_ = 0;
};

} // namespace engine
