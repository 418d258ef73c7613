/*
 * Converts a HUD element's place into world coordinates and moves a pickup part of the way there.
 */
#include "world/pickup_flight.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace pickup_flight {

engine::Vec3 worldPosition(const engine::SceneObject& element) {
    engine::UiFrame frame = engine::uiFrameOf(element);
    if (!frame.canvas) return element.transform().position();
    engine::Vec3 world = frame.canvas->toWorld(frame.origin);
    // The canvas conversion supplies x and y; the depth stays the element's own.
    world.z = element.transform().position().z;
    return world;
}

engine::ObjectRef findTarget(engine::Engine& engine, std::string_view name) {
    engine::SceneObject* o = engine.find(name);
    return o ? o->ref() : engine::ObjectRef();
}

void step(engine::SceneObject& pickup, const engine::ObjectRef& target, float speed) {
    // Clamped so that a speed of 1.5 lands on the target instead of passing it, and a negative one
    // stands still.
    const float t = std::clamp(speed, 0.0f, 1.0f);
    engine::Vec3 from = pickup.transform().position();
    engine::Vec3 to = worldPosition(*target);
    // From 10 units away at 0.2, the distance left is 8, then 6.4, then 5.12.
    pickup.transform().setPosition(from + (to - from) * t);
}

} // namespace pickup_flight
