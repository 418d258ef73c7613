/*
 * Moves the object along its local x by speed times the frame time, wrapping relative to where it
 * started.
 */
#include "world/drift.hpp"

#include <cmath>

#include "platform/core/engine.hpp"

ENGINE_BEHAVIOUR(Drift);

void Drift::reflect(engine::Reflect<Drift>& r) {
    r.field("speed", &Drift::speed).field("wrapWidth", &Drift::wrapWidth);
}

void Drift::start() { startX_ = transform().localPosition().x; }

void Drift::update() {
    engine::Vec3 p = transform().localPosition();
    p.x += speed * engine().deltaTime();
    // Subtracting the width, not resetting to the start, keeps the overshoot: from start 5 with
    // width 20, x 25.1 becomes 5.1. copysign makes the same step work for a leftward drift.
    if (wrapWidth > 0 && std::fabs(p.x - startX_) >= wrapWidth) p.x -= std::copysign(wrapWidth, p.x - startX_);
    transform().setLocalPosition(p);
}
