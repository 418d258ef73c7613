#include "world/spells_controll.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "world/pickup_flight.hpp"

void SpellsControll::start() {
    startFliyng = false;
    if (spellsFX == SpellsFX::Fly)
        spellsMeter = pickup_flight::findTarget(engine(), vocab::names::img_Spell_Count);
}

void SpellsControll::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    switch (spellsFX) {
    case SpellsFX::Fly:
        object().setLayer(vocab::layers::Default);
        startFliyng = true;
        break;
    case SpellsFX::Vanish:
        engine().destroy(object());
        break;
    default:
        break;
    }
}

void SpellsControll::update() {
    if (!startFliyng) return;
    pickup_flight::step(object(), spellsMeter, speed);
    engine().destroy(object(), 0.25f);
}

void SpellsControll::reflect(engine::Reflect<SpellsControll>& r) {
    r.field("spellsFX", &SpellsControll::spellsFX)
        .field("speed", &SpellsControll::speed)
        .field("startFliyng", &SpellsControll::startFliyng);
}

ENGINE_BEHAVIOUR(SpellsControll);
