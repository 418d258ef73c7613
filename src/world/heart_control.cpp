/*
 * Hands each engine callback to the shared pickup flight, which keeps its state in this object's
 * flag and target reference.
 */
#include "world/heart_control.hpp"

#include "world/pickup_flight.hpp"

void HeartControl::start() {
    pickup_flight::begin(*this, hearthFX, startFliyng, hearthMeter, vocab::names::image_Heart_1);
}

void HeartControl::onTriggerEnter(const engine::Contact& contact) {
    pickup_flight::touched(*this, contact, hearthFX, startFliyng);
}

void HeartControl::update() {
    // At 60 frames a second 0.05 s is only about three frames; a speed of 0.5 then covers 87.5
    // percent of the way before the removal.
    pickup_flight::fly(*this, startFliyng, hearthMeter, speed, 0.05f);
}

void HeartControl::reflect(engine::Reflect<HeartControl>& r) {
    r.field("hearthFX", &HeartControl::hearthFX)
        .field("speed", &HeartControl::speed)
        .field("startFliyng", &HeartControl::startFliyng);
}

ENGINE_BEHAVIOUR(HeartControl);
