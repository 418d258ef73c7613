/*
 * Breaks boxes and circles into line calls, so each shape is stored as plain segments in the
 * current colour.
 */
#include "platform/render/gizmos.hpp"

#include <cmath>

namespace engine {

void Gizmos::box(Vec3 c, Vec2 s) {
    Vec3 a{c.x - s.x / 2, c.y - s.y / 2}, b{c.x + s.x / 2, c.y - s.y / 2}, d{c.x + s.x / 2, c.y + s.y / 2},
        e{c.x - s.x / 2, c.y + s.y / 2};
    line(a, b);
    line(b, d);
    line(d, e);
    line(e, a);
}

void Gizmos::circle(Vec3 c, float r, int n) {
    for (int i = 0; i < n; ++i) {
        // Each segment ends at the angle where the next begins; 24 segments span 15 degrees each.
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(n);
        line({c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, {c.x + r * std::cos(a1), c.y + r * std::sin(a1)});
    }
}

} // namespace engine
