#pragma once
// Colliders: box, circle, polygon; solid or trigger. A collider belongs to the nearest rigid body
// on its object or above it; with none it is static. Switching a collider off (disabling it)
// takes it out of the world.
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec2 offset{};
    float friction = 0.0f;
    float bounciness = 0.0f;

    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    SceneObject* bodyObject() const; // the object whose body this collider is a part of
    bool inWorld() const { return fixture_ != nullptr || waiting_; }
    // Rebuilds the shape after code changed its size, offset or trigger flag.
    void refresh();

    void onEnable() override;
    void onDisable() override;

    template <class R> static void reflectCollider(R& r) {
        r.field("isTrigger", &Collider::isTrigger)
            .field("offset", &Collider::offset)
            .field("friction", &Collider::friction)
            .field("bounciness", &Collider::bounciness);
    }

    // Outline in world space (for the debug overlay).
    virtual std::vector<Vec2> outline() const = 0;
    // Whether mirroring the collider on its own x axis leaves its shape as it is.
    virtual bool symmetricInX() const { return false; }
    // Whether its shape, placed in the world, has no extent the physics can hold (an object
    // scaled to 0); such a shape is built as a speck instead.
    bool degenerate() const;

protected:
    friend class PhysicsWorld;
    // Builds the shape in the frame given by `toBody` (collider-local -> body-local).
    virtual void makeShape(const Affine2& toBody, b2Shape*& shape, b2PolygonShape& poly,
                           b2CircleShape& circle) const = 0;
    // The corners of a polygon shape in collider-local units; none for a circle.
    virtual std::vector<Vec2> corners() const { return {}; }

private:
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr; // a static body of its own when no rigid body holds it
    Rigidbody* rigidbody_ = nullptr;
    unsigned long long worldOrder_ = 0; // when it joined the world's list; 0 while outside it
    bool waiting_ = false;              // static, its body not built yet (PhysicsWorld::waiting_)
    bool asleep_ = false;               // taken out of the world while its object sleeps
    unsigned long long syncedVersion_ = 0;
    float builtRelative_[6] = {1, 0, 0, 1, 0, 0};
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    std::vector<Vec2> outline() const override;
    bool symmetricInX() const override { return offset.x == 0.0f; }
    static void reflect(Reflect<BoxCollider>& r) {
        reflectCollider(r);
        r.field("size", &BoxCollider::size);
    }

protected:
    void makeShape(const Affine2& toBody, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape& circle) const override;
    std::vector<Vec2> corners() const override;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    std::vector<Vec2> outline() const override;
    bool symmetricInX() const override { return offset.x == 0.0f; }
    static void reflect(Reflect<CircleCollider>& r) {
        reflectCollider(r);
        r.field("radius", &CircleCollider::radius);
    }

protected:
    void makeShape(const Affine2& toBody, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape& circle) const override;
};

// A convex polygon of 3 to 8 points (collider-local, counter-clockwise or clockwise).
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    std::vector<Vec2> outline() const override;
    static void reflect(Reflect<PolygonCollider>& r) {
        reflectCollider(r);
        r.field("points", &PolygonCollider::points);
    }

protected:
    void makeShape(const Affine2& toBody, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape& circle) const override;
    std::vector<Vec2> corners() const override;
};

} // namespace engine
