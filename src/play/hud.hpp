#pragma once
// Small HUD helpers shared by the level's behaviours: where a widget is in the world, and the
// slides and size changes of panels and stars.
#include "platform/core/math.hpp"

namespace engine {
class SceneObject;
}

namespace hud {

// A widget's place in the world (through its canvas and the main camera); an object outside
// any canvas is already in the world.
engine::Vec3 worldPosition(const engine::SceneObject& object);
// Tweens the anchored vertical position of the object's rectangle.
void slideAnchoredY(engine::SceneObject& object, float y, float seconds);
// Tweens the size of the object's rectangle.
void resize(engine::SceneObject& object, engine::Vec2 size, float seconds);

} // namespace hud
