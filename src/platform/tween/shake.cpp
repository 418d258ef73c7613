/*
 * Adds a fading sine offset to the camera or rectangle on the same object, replacing last frame's
 * offset with the new one. apply() makes the swap through applied_, so whatever else moves the
 * same value meanwhile is kept. start() only sets the timer; update() and onDisable() both finish
 * with a zero offset.
 */
#include "platform/tween/shake.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Shake);

namespace {
constexpr float kSideHz = 22.0f; // fast enough to read as a shudder, not a slide
constexpr float kUpHz = 17.0f;
constexpr float kTwoPi = 6.2831853f;
} // namespace

void Shake::reflect(Reflect<Shake>&) {}

Shake& Shake::on(SceneObject& object) {
    if (auto* s = object.getBehaviour<Shake>()) return *s;
    return object.addBehaviour<Shake>();
}

void Shake::start(float amplitude, float seconds) {
    amplitude_ = amplitude;
    seconds_ = seconds > 0 ? seconds : 0;
    left_ = seconds_;
}

void Shake::update() {
    if (left_ <= 0) return;
    left_ -= engine().unscaledDeltaTime();
    if (left_ <= 0) {
        apply({});
        return;
    }
    float t = seconds_ - left_;
    // Left over from the check above, left_ is positive here, so seconds_ is too. With 0.07 s left
    // of 0.35 s the fade is 0.2.
    float fade = left_ / seconds_;
    apply({amplitude_ * fade * std::sin(kTwoPi * kSideHz * t), amplitude_ * 0.6f * fade * std::sin(kTwoPi * kUpHz * t)});
}

void Shake::onDisable() {
    left_ = 0;
    apply({});
}

void Shake::apply(Vec2 offset) {
    if (auto* cam = object().getBehaviour<Camera>()) {
        cam->offset = cam->offset - applied_ + offset;
    } else if (auto* rect = object().getBehaviour<RectTransform>()) {
        rect->anchoredPosition.x += offset.x - applied_.x;
        // Cleared before applied_ records it, so current() reports only the sideways move really
        // made.
        offset.y = 0;
    }
    applied_ = offset;
}

} // namespace engine
