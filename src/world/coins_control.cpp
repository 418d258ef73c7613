#include "world/coins_control.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "world/pickup_flight.hpp"

void CoinsControl::start() {
    startFliyng = false;
    if (coinFX == CoinFX::Fly) coinMeter = pickup_flight::findTarget(engine(), vocab::names::img_Coin_Count);
}

void CoinsControl::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    switch (coinFX) {
    case CoinFX::Fly:
        object().setLayer(vocab::layers::Default);
        startFliyng = true;
        break;
    case CoinFX::Vanish:
        engine().destroy(object());
        break;
    default:
        break;
    }
}

void CoinsControl::update() {
    if (!startFliyng) return;
    pickup_flight::step(object(), coinMeter, speed);
    engine().destroy(object(), 0.25f);
}

void CoinsControl::reflect(engine::Reflect<CoinsControl>& r) {
    r.field("coinFX", &CoinsControl::coinFX)
        .field("speed", &CoinsControl::speed)
        .field("startFliyng", &CoinsControl::startFliyng);
}

ENGINE_BEHAVIOUR(CoinsControl);
