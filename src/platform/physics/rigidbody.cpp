/*
 * Holds a body's settings and passes them on to its Box2D body while it has one. Enabling and
 * disabling hand the component to the physics world. The setters store their value first, so they
 * also work without a body, while a force given without one is dropped.
 */
#include "platform/physics/rigidbody.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_BEHAVIOUR(Rigidbody);

namespace {
// Far past any speed, force or mass a game uses, and small enough that the step's sums stay
// finite: an infinite velocity becomes a NaN position, which the physics can't hold.
constexpr float kMaxVelocity = 1e6f, kMaxForce = 1e9f, kMaxMass = 1e6f, kMaxGravityScale = 1e3f;

// Infinity and NaN give 0, not the limit: with a limit of 1e6, 5e6 becomes 1e6 but infinity
// becomes 0.
float bounded(float x, float limit) { return std::isfinite(x) ? std::clamp(x, -limit, limit) : 0.0f; }
b2Vec2 bounded(Vec2 v, float limit) { return {bounded(v.x, limit), bounded(v.y, limit)}; }
} // namespace

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field("bodyType", &Rigidbody::bodyType)
        .field("mass", &Rigidbody::mass)
        .field("gravityScale", &Rigidbody::gravityScale)
        .field("linearDrag", &Rigidbody::linearDrag)
        .field("freezeRotation", &Rigidbody::freezeRotation);
}

Vec2 Rigidbody::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
    b2Vec2 b = bounded(v, kMaxVelocity);
    pendingVelocity_ = {b.x, b.y};
    if (body_) body_->SetLinearVelocity(b);
}

float Rigidbody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kDegToRad : pendingAngular_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
    pendingAngular_ = degreesPerSecond;
    // Box2D works in radians: 90 degrees per second becomes about 1.57. The limit applies to the
    // degrees.
    if (body_) body_->SetAngularVelocity(bounded(degreesPerSecond, kMaxVelocity) * kDegToRad);
}

void Rigidbody::addForce(Vec2 force) {
    if (body_ && bodyType == BodyType::Dynamic) body_->ApplyForceToCenter(bounded(force, kMaxForce), true);
}

void Rigidbody::setBodyType(BodyType t) {
    bodyType = t;
    if (!body_) return;
    engine().physics().settle(); // a new type touches the body's proxies: after the colliders before it
    body_->SetType(t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
    // Box2D recomputes the mass from the shapes when the type changes, so the configured mass is
    // put back.
    setMass(mass);
}

void Rigidbody::setKinematic(bool kinematic) {
    // A static body counts as not kinematic, so passing false leaves it static.
    if (kinematic == isKinematic()) return;
    setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody::setMass(float m) {
    // Zero, negative and NaN masses all end up as 1e-4.
    mass = m > 0 ? std::min(m, kMaxMass) : 1e-4f;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts from the mass the shapes give, so repeated calls don't build on an earlier override.
    // Inertia scales along: shapes giving mass 2 and inertia 0.5, set to mass 6, end with inertia
    // 1.5.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float scale = md.mass > 0 ? mass / md.mass : 0;
    md.I = md.I * scale;
    if (md.mass <= 0) md.center = {0, 0};
    md.mass = mass;
    body_->SetMassData(&md);
}

void Rigidbody::setGravityScale(float g) {
    gravityScale = bounded(g, kMaxGravityScale);
    if (body_) body_->SetGravityScale(gravityScale);
}

void Rigidbody::onEnable() { engine().physics().addBody(*this); }
void Rigidbody::onDisable() { engine().physics().removeBody(*this); }

} // namespace engine
