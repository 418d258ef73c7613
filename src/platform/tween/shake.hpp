#pragma once
// A short, fading wobble: on a rectangle it moves the anchored position sideways, on a camera the
// view (its offset) in both directions. start(amplitude, seconds) begins one (a new one replaces
// the one running); the object ends where it was. It runs in unscaled time, so a paused game or a
// menu shakes the same, and follows a fixed wave, not the random source, so runs stay repeatable.
// Added on first use: engine::Shake::on(object).start(10, 0.35f) (view units for a rectangle,
// world units for a camera).
//
// JSON: {"type": "Shake"}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Shake : public Behaviour {
public:
    static Shake& on(SceneObject& object);

    void start(float amplitude, float seconds);
    bool shaking() const { return left_ > 0; }
    Vec2 current() const { return applied_; }

    void update() override;
    void onDisable() override;
    static void reflect(Reflect<Shake>& r);

private:
    void apply(Vec2 offset);
    float amplitude_ = 0, seconds_ = 0, left_ = 0;
    Vec2 applied_{};
};

} // namespace engine
