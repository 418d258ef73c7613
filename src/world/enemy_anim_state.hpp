#pragma once
// The enemies' animation states (the animator's "State" parameter), and the few calls into the
// presentation layer that the level world makes, kept in one place.
#include "platform/core/engine.hpp"

enum class EnemyAnimState : int { Idle = 0, Ready = 1, Walk = 2, Run = 3, Jump = 4, Climb = 5, Death = 9 };

namespace world_look {
// Sets the animator "State" of an object; an object without an animator stops the caller here.
void setState(engine::SceneObject& object, EnemyAnimState state);
// Flips the object's sprite vertically (the falling fish).
void setFlipY(engine::SceneObject& object, bool flip);
} // namespace world_look

namespace world_look {
// The main camera's object (the parallax layers follow it).
engine::ObjectRef mainCamera(engine::Engine& engine);
// Width in world units of one repeat of the object's sprite texture, before the object's scale.
float spriteTextureUnits(engine::SceneObject& object);
} // namespace world_look
