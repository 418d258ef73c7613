/*
 * Runs a coin pickup by passing each engine callback to pickup_flight: begin at start, touched on
 * a contact, fly on each update. The coin holds the state between these calls, and startFliyng is
 * handed to all three.
 */
#include "world/coins_control.hpp"

#include "world/pickup_flight.hpp"

void CoinsControl::start() {
    pickup_flight::begin(*this, coinFX, startFliyng, coinMeter, vocab::names::img_Coin_Count);
}

void CoinsControl::onTriggerEnter(const engine::Contact& contact) {
    pickup_flight::touched(*this, contact, coinFX, startFliyng);
}

void CoinsControl::update() {
    pickup_flight::fly(*this, startFliyng, coinMeter, speed, 0.25f);
}

void CoinsControl::reflect(engine::Reflect<CoinsControl>& r) {
    r.field("coinFX", &CoinsControl::coinFX)
        .field("speed", &CoinsControl::speed)
        .field("startFliyng", &CoinsControl::startFliyng);
}

ENGINE_BEHAVIOUR(CoinsControl);
