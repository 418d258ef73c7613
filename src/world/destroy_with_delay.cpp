/*
 * Schedules the removal once, at start, so changing delay afterwards has no effect.
 */
#include "world/destroy_with_delay.hpp"

void DestroyWithDelay::reflect(engine::Reflect<DestroyWithDelay>& r) {
    r.field("delay", &DestroyWithDelay::delay);
}

ENGINE_BEHAVIOUR(DestroyWithDelay);

void DestroyWithDelay::start() {
    engine().destroy(object(), delay);
}
