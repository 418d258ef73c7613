#pragma once
// The flight shared by the flying pickups: each frame a fixed fraction of the remaining way to a
// HUD element, read anew every frame.
#include <string_view>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace pickup_flight {

// Where a HUD element is in the world: through its canvas and the main camera; an object outside
// any canvas is already in the world.
engine::Vec3 worldPosition(const engine::SceneObject& element);
// The HUD element by name (absent when the scene has none).
engine::ObjectRef findTarget(engine::Engine& engine, std::string_view name);
// One frame of flight toward the target's world position; stops with a missing-reference error
// when the target is gone.
void step(engine::SceneObject& pickup, const engine::ObjectRef& target, float speed);

} // namespace pickup_flight
