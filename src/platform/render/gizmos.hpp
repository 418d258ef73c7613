#pragma once
// Editor-style outlines for the debug overlay (F3). A behaviour that wants to show something
// (the hero's ground-test box, a patrol line, a platform's path) also derives from GizmoDrawer:
//
//   class EnemyPatroll : public engine::Behaviour, public engine::GizmoDrawer {
//       void drawGizmos(engine::Gizmos& g) const override { g.line(leftBound->..., rightBound->...); }
//   };
//
// drawGizmos runs only while the overlay is shown, on active and enabled behaviours.
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

class Gizmos {
public:
    struct Line {
        Vec2 a, b;
        Color color;
    };
    Color color{1.0f, 0.85f, 0.1f, 1.0f};
    void line(Vec3 a, Vec3 b) { lines_.push_back({a.xy(), b.xy(), color}); }
    void box(Vec3 centre, Vec2 size);
    void circle(Vec3 centre, float radius, int segments = 24);
    const std::vector<Line>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

class GizmoDrawer {
public:
    virtual ~GizmoDrawer() = default;
    virtual void drawGizmos(Gizmos& gizmos) const = 0;
};

} // namespace engine
