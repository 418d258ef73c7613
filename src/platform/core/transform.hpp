#pragma once
// Position, rotation about z (degrees) and scale of a scene object, relative to its parent.
// World values are computed through the parent chain; depth z adds up without rotation.
#include "platform/core/math.hpp"

namespace engine {

class SceneObject;

struct Affine2 {
    // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z + tz}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const; // world rotation about z, degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;

    // Bumped whenever this transform or any ancestor changes; bodies compare it to know
    // that code moved them.
    unsigned long long version() const;
    // Counts the changes of transforms whose objects carry physics parts (SceneObject::
    // markPhysicsPart): while it stays the same, no body or collider has moved.
    static unsigned long long physicsMoves();

private:
    friend class SceneObject;
    friend class Engine;
    void touched();
    SceneObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned long long ownVersion_ = 0;
};

} // namespace engine
