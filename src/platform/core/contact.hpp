#pragma once
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace engine {

class Collider;

// What a contact step is told: the other object, the other collider, and for solid
// collisions the contact normal (pointing from the other object towards this one).
struct Contact {
    ObjectRef other;
    Collider* otherCollider = nullptr;
    Vec2 normal{};
    Vec2 relativeVelocity{};
    SceneObject& otherObject() const { return *other; }
};

} // namespace engine
