/*
 * Ties this pickup to the shared flight: start resets the flag and finds the target, a touch sets
 * the flag or removes the object, and update moves it while the flag is set.
 */
#include "world/heart_collector.hpp"

#include "world/pickup_flight.hpp"

void HeartCollector::start() {
    pickup_flight::begin(*this, hearthFX, startFliyng, healthMeter, vocab::names::image_Heart_3);
}

void HeartCollector::onTriggerEnter(const engine::Contact& contact) {
    pickup_flight::touched(*this, contact, hearthFX, startFliyng);
}

void HeartCollector::update() {
    // At 60 frames a second 0.25 s is about 15 frames; a speed of 0.1 then covers about 79 percent
    // of the way.
    pickup_flight::fly(*this, startFliyng, healthMeter, speed, 0.25f);
}

void HeartCollector::reflect(engine::Reflect<HeartCollector>& r) {
    r.field("hearthFX", &HeartCollector::hearthFX)
        .field("speed", &HeartCollector::speed)
        .field("startFliyng", &HeartCollector::startFliyng);
}

ENGINE_BEHAVIOUR(HeartCollector);
