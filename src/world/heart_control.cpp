#include "world/heart_control.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "world/pickup_flight.hpp"

void HeartControl::start() {
    startFliyng = false;
    if (hearthFX == HearthFX::Fly)
        hearthMeter = pickup_flight::findTarget(engine(), vocab::names::image_Heart_1);
}

void HeartControl::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    switch (hearthFX) {
    case HearthFX::Fly:
        object().setLayer(vocab::layers::Default);
        startFliyng = true;
        break;
    case HearthFX::Vanish:
        engine().destroy(object());
        break;
    default:
        break;
    }
}

void HeartControl::update() {
    if (!startFliyng) return;
    pickup_flight::step(object(), hearthMeter, speed);
    engine().destroy(object(), 0.05f);
}

void HeartControl::reflect(engine::Reflect<HeartControl>& r) {
    r.field("hearthFX", &HeartControl::hearthFX)
        .field("speed", &HeartControl::speed)
        .field("startFliyng", &HeartControl::startFliyng);
}

ENGINE_BEHAVIOUR(HeartControl);
