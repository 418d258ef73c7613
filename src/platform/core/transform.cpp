/*
 * Works out world placement on demand: each query walks up the parent chain and combines the local
 * values, so no world matrix is stored that could go stale. Setters write only local values and
 * then stamp the transform from a counter shared by all transforms. Readers compare those stamps
 * to learn whether a transform or one of its ancestors has changed since they last looked.
 */
#include "platform/core/transform.hpp"

#include "platform/core/scene_object.hpp"

namespace engine {

namespace {
unsigned long long g_transformVersion = 0;
unsigned long long g_physicsMoves = 0;
} // namespace

// The right operand is applied first: o maps into this matrix's space, then this maps outwards.
// Depth is only added, never scaled or rotated.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    Affine2 r;
    // A zero scale on x or y makes the determinant 0; returning the default matrix avoids dividing
    // by it.
    if (det == 0.0f) return r;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the already inverted 2x2 part: with scale 2 and tx 6, r.a is 0.5 and r.tx is -3, so 6
    // maps back to 0.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

void Transform::touched() {
    ownVersion_ = ++g_transformVersion;
    if (owner_.physicsBelow_) ++g_physicsMoves;
}

unsigned long long Transform::physicsMoves() { return g_physicsMoves; }

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touched();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

Affine2 Transform::localMatrix() const {
    float r = localRotation_ * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    if (localRotation_ == 0.0f) cs = 1, sn = 0;
    Affine2 m;
    m.a = cs * localScale_.x;
    m.b = -sn * localScale_.y;
    m.c = sn * localScale_.x;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    return m;
}

Affine2 Transform::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each ancestor goes on the left, because the walk runs from the nearest parent outwards.
    for (SceneObject* p = owner_.parentObject(); p; p = p->parentObject()) m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    SceneObject* p = owner_.parentObject();
    if (!p) return localPosition_;
    return p->transform().worldMatrix().apply(localPosition_);
}

void Transform::setPosition(Vec3 world) {
    SceneObject* p = owner_.parentObject();
    if (!p)
        localPosition_ = world;
    else
        localPosition_ = p->transform().worldMatrix().inverse().apply(world);
    touched();
}

float Transform::rotation() const {
    float r = localRotation_;
    for (SceneObject* p = owner_.parentObject(); p; p = p->parentObject()) r += p->transform().localRotation_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    SceneObject* p = owner_.parentObject();
    // Under a parent at 30 degrees, a world angle of 90 is stored as 60.
    setLocalRotation(p ? worldDegrees - p->transform().rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = owner_.parentObject(); p; p = p->parentObject()) {
        Vec3 ps = p->transform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Newest stamp on the chain: own 5 and parent 9 give 9, so moving a parent also changes its
// children's version.
unsigned long long Transform::version() const {
    unsigned long long v = ownVersion_;
    for (SceneObject* p = owner_.parentObject(); p; p = p->parentObject())
        if (p->transform().ownVersion_ > v) v = p->transform().ownVersion_;
    return v;
}

} // namespace engine
