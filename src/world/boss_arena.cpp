/*
 * Switches the fight off at awake and on again when the hero enters the trigger.
 */
#include "world/boss_arena.hpp"

#include "data/vocabulary.hpp"

void BossArena::reflect(engine::Reflect<BossArena>& r) {
    r.field("fight", &BossArena::fight);
}

ENGINE_BEHAVIOUR(BossArena);

void BossArena::awake() {
    // The woken test keeps a late awake from putting a fight to sleep that the hero has already
    // started.
    if (fight.alive() && !woken) fight->setActive(false);
}

void BossArena::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    woken = true;
    if (fight.alive() && !fight->activeSelf()) fight->setActive(true);
}
