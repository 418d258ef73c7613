#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

ENGINE_BEHAVIOUR(BoxCollider);
ENGINE_BEHAVIOUR(CircleCollider);
ENGINE_BEHAVIOUR(PolygonCollider);

SceneObject* Collider::bodyObject() const { return rigidbody_ ? &rigidbody_->object() : &object(); }

void Collider::onEnable() { engine().physics().addCollider(*this); }
void Collider::onDisable() { engine().physics().removeCollider(*this); }

void Collider::refresh() {
    if (!fixture_) return;
    engine().physics().removeCollider(*this);
    engine().physics().addCollider(*this);
}

namespace {
b2Vec2 apply(const Affine2& m, Vec2 p) { return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty}; }

std::vector<Vec2> worldOutline(const Collider& c, const std::vector<Vec2>& local) {
    Affine2 w = c.object().transform().worldMatrix();
    std::vector<Vec2> out;
    for (Vec2 p : local) {
        b2Vec2 q = apply(w, p);
        out.push_back({q.x, q.y});
    }
    return out;
}

std::vector<Vec2> boxCorners(Vec2 offset, Vec2 size) {
    float hx = size.x / 2, hy = size.y / 2;
    return {{offset.x - hx, offset.y - hy}, {offset.x + hx, offset.y - hy}, {offset.x + hx, offset.y + hy},
            {offset.x - hx, offset.y + hy}};
}

void setPolygon(b2PolygonShape& poly, const Affine2& m, const std::vector<Vec2>& pts) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = std::min<int>(static_cast<int>(pts.size()), b2_maxPolygonVertices);
    for (int i = 0; i < n; ++i) v[i] = apply(m, pts[static_cast<std::size_t>(i)]);
    poly.Set(v, n);
}
} // namespace

std::vector<Vec2> BoxCollider::outline() const { return worldOutline(*this, boxCorners(offset, size)); }

void BoxCollider::makeShape(const Affine2& m, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape&) const {
    Vec2 s{std::max(std::abs(size.x), 0.005f), std::max(std::abs(size.y), 0.005f)};
    setPolygon(poly, m, boxCorners(offset, s));
    shape = &poly;
}

std::vector<Vec2> CircleCollider::outline() const {
    std::vector<Vec2> pts;
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) / 16.0f * 6.2831853f;
        pts.push_back({offset.x + radius * std::cos(a), offset.y + radius * std::sin(a)});
    }
    return worldOutline(*this, pts);
}

void CircleCollider::makeShape(const Affine2& m, b2Shape*& shape, b2PolygonShape&, b2CircleShape& circle) const {
    circle.m_p = apply(m, offset);
    float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
    circle.m_radius = std::max(radius * std::max(sx, sy), 0.005f);
    shape = &circle;
}

std::vector<Vec2> PolygonCollider::outline() const {
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(p + offset);
    return worldOutline(*this, pts);
}

void PolygonCollider::makeShape(const Affine2& m, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape&) const {
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(p + offset);
    if (pts.size() < 3) pts = boxCorners(offset, {0.01f, 0.01f});
    setPolygon(poly, m, pts);
    shape = &poly;
}

} // namespace engine
