/*
 * Shuttles an object between two end points. Start takes the first target from a third object;
 * each update picks a new target if the platform stands on an end point, then steps towards the
 * target.
 */
#include "world/moving_platform.hpp"

using engine::Vec3;

void MovingPlatform::reflect(engine::Reflect<MovingPlatform>& r) {
    r.field("pos1", &MovingPlatform::pos1)
        .field("pos2", &MovingPlatform::pos2)
        .field("speed", &MovingPlatform::speed)
        .field("startPos", &MovingPlatform::startPos)
        .field("nextPos", &MovingPlatform::nextPos);
}

ENGINE_BEHAVIOUR(MovingPlatform);

namespace {
bool same(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    // Comparing squares avoids a root: the limit is a distance of about 0.00001 units.
    return d.x * d.x + d.y * d.y + d.z * d.z < MovingPlatform::kEqualSqr;
}
} // namespace

void MovingPlatform::drawGizmos(engine::Gizmos& gizmos) const {
    if (pos1 && pos2) gizmos.line(pos1->transform().position(), pos2->transform().position());
}

void MovingPlatform::start() {
    nextPos = startPos->transform().position();
}

void MovingPlatform::update() {
    Vec3 p = transform().position();
    if (same(p, pos1->transform().position())) nextPos = pos2->transform().position();
    // Second, so that with coinciding end points this one wins.
    if (same(p, pos2->transform().position())) nextPos = pos1->transform().position();
    // Scaled by the frame time, so `speed` is in units per second at any frame rate.
    transform().setPosition(engine::moveTowards(p, nextPos, speed * engine().deltaTime()));
}
