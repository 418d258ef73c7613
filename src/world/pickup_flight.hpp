#pragma once
// The flight shared by the flying pickups: each frame a fixed fraction of the remaining way to a
// HUD element, read anew every frame.
#include <string_view>

#include "platform/core/handle.hpp"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace pickup_flight {

// The HUD element by name (absent when the scene has none).
engine::ObjectRef findTarget(engine::Engine& engine, std::string_view name);
// One frame of flight; stops with a missing-reference error when the target is gone.
void step(engine::SceneObject& pickup, const engine::ObjectRef& target, float speed);

} // namespace pickup_flight
