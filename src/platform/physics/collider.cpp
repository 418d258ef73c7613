/*
 * Turns box, circle and polygon settings into Box2D shapes and into world outlines for display.
 * Enabling a collider enters it in the physics world, which calls makeShape with the matrix from
 * collider space to body space. Boxes and polygons go through corners() and setPolygon, which
 * checks them before Box2D sees them; circles set centre and radius directly. Scale is baked into
 * the shape, so a changed scale needs a new one.
 */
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

// Does nothing outside the world, where the next enable picks up the new values anyway. Otherwise
// the collider leaves and joins again, which also puts it last in the world's order.
void Collider::refresh() {
    if (!inWorld()) return;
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

// What the physics refuses (it stops the program on it): fewer than three corners once those
// closer than its weld distance are merged, or no area.
bool holdsAsPolygon(const std::vector<b2Vec2>& v) {
    // A box scaled to 2 x 0 has corners that coincide in pairs, so distinct ends at 2 and it is
    // refused. Three points on one line pass that count but fail on their area of 0.
    int n = static_cast<int>(v.size());
    int distinct = 0;
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<std::size_t>(i)].IsValid()) return false;
        bool weld = false;
        for (int k = 0; k < i && !weld; ++k)
            weld = b2DistanceSquared(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(k)]) <
                   0.25f * b2_linearSlop * b2_linearSlop;
        if (!weld) ++distinct;
    }
    float area = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        area += b2Cross(v[i], v[(i + 1) % v.size()]);
    return distinct >= 3 && std::abs(area) / 2 > b2_linearSlop * b2_linearSlop;
}

std::vector<b2Vec2> transformed(const Affine2& m, const std::vector<Vec2>& pts) {
    std::vector<b2Vec2> v;
    // Points past Box2D's vertex limit are dropped, as Set accepts no more than that.
    for (std::size_t i = 0; i < pts.size() && i < b2_maxPolygonVertices; ++i) v.push_back(apply(m, pts[i]));
    return v;
}

void setPolygon(b2PolygonShape& poly, const Affine2& m, const std::vector<Vec2>& pts) {
    std::vector<b2Vec2> v = transformed(m, pts);
    if (holdsAsPolygon(v)) {
        poly.Set(v.data(), static_cast<int>(v.size()));
        return;
    }
    // Scaled to nothing at run time: a speck where the shape is.
    b2Vec2 c = !v.empty() && v[0].IsValid() ? v[0] : b2Vec2_zero;
    poly.SetAsBox(b2_linearSlop, b2_linearSlop, c, 0);
}
} // namespace

bool Collider::degenerate() const {
    std::vector<Vec2> local = corners();
    if (local.empty()) return false;
    return !holdsAsPolygon(transformed(object().transform().worldMatrix(), local));
}

std::vector<Vec2> BoxCollider::outline() const { return worldOutline(*this, boxCorners(offset, size)); }

std::vector<Vec2> BoxCollider::corners() const {
    // Negative sizes count by their absolute value, and a zero side becomes 0.005, so a flat box
    // still has some thickness before the matrix is applied.
    return boxCorners(offset, {std::max(std::abs(size.x), 0.005f), std::max(std::abs(size.y), 0.005f)});
}

void BoxCollider::makeShape(const Affine2& m, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape&) const {
    setPolygon(poly, m, corners());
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
    // The lengths of the matrix columns are the scales along x and y. A Box2D circle cannot be an
    // ellipse, so the larger one wins: radius 0.5 under a scale of 2 by 1 gives 1.
    float sx = std::sqrt(m.a * m.a + m.c * m.c), sy = std::sqrt(m.b * m.b + m.d * m.d);
    circle.m_radius = std::max(radius * std::max(sx, sy), 0.005f);
    shape = &circle;
}

std::vector<Vec2> PolygonCollider::outline() const {
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(p + offset);
    return worldOutline(*this, pts);
}

std::vector<Vec2> PolygonCollider::corners() const {
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(p + offset);
    // With too few points for a polygon, a box of 0.01 at the offset stands in, so the collider
    // still gets a fixture.
    if (pts.size() < 3) pts = boxCorners(offset, {0.01f, 0.01f});
    return pts;
}

void PolygonCollider::makeShape(const Affine2& m, b2Shape*& shape, b2PolygonShape& poly, b2CircleShape&) const {
    setPolygon(poly, m, corners());
    shape = &poly;
}

} // namespace engine
