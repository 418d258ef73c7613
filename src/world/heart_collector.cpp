#include "world/heart_collector.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "world/pickup_flight.hpp"

void HeartCollector::start() {
    startFliyng = false;
    if (hearthFX == HearthFX::Fly)
        healthMeter = pickup_flight::findTarget(engine(), vocab::names::image_Heart_3);
}

void HeartCollector::onTriggerEnter(const engine::Contact& contact) {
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

void HeartCollector::update() {
    if (!startFliyng) return;
    pickup_flight::step(object(), healthMeter, speed);
    engine().destroy(object(), 0.25f);
}

void HeartCollector::reflect(engine::Reflect<HeartCollector>& r) {
    r.field("hearthFX", &HeartCollector::hearthFX)
        .field("speed", &HeartCollector::speed)
        .field("startFliyng", &HeartCollector::startFliyng);
}

ENGINE_BEHAVIOUR(HeartCollector);
