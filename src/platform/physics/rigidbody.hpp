#pragma once
// A rigid body on a scene object. Colliders on the object and on its children (down to the next
// rigid body) are parts of it. Code may move the object's transform at any time: the body
// follows at the next physics step (moving platforms, tweens, reparenting, turns).
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Collider;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody : public Behaviour {
public:
    // Configuration.
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    bool freezeRotation = false;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Continuous-force mode: at the next step the velocity changes by force / mass * step.
    void addForce(Vec2 force);
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void setKinematic(bool kinematic);
    void setBodyType(BodyType t);
    void setMass(float m);
    void setGravityScale(float g);
    bool hasBody() const { return body_ != nullptr; }
    b2Body* body() const { return body_; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Rigidbody>& r);

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    std::vector<Collider*> parts_; // the colliders it holds, in no particular order
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;
    unsigned long long syncedVersion_ = 0;
    bool asleep_ = false; // its body taken down while its object sleeps, made again on waking
};

} // namespace engine
