/*
 * Connects this pickup's settings and target to the shared flight, which does the lookup, the
 * reaction to a touch and the movement.
 */
#include "world/spells_controll.hpp"

#include "world/pickup_flight.hpp"

void SpellsControll::start() {
    pickup_flight::begin(*this, spellsFX, startFliyng, spellsMeter, vocab::names::img_Spell_Count);
}

void SpellsControll::onTriggerEnter(const engine::Contact& contact) {
    pickup_flight::touched(*this, contact, spellsFX, startFliyng);
}

void SpellsControll::update() {
    // Returns at once until a touch has set `startFliyng`; from then on each frame moves the
    // pickup and repeats the removal request.
    pickup_flight::fly(*this, startFliyng, spellsMeter, speed, 0.25f);
}

void SpellsControll::reflect(engine::Reflect<SpellsControll>& r) {
    r.field("spellsFX", &SpellsControll::spellsFX)
        .field("speed", &SpellsControll::speed)
        .field("startFliyng", &SpellsControll::startFliyng);
}

ENGINE_BEHAVIOUR(SpellsControll);
