/*
 * Sends the hornet to a fixed point and, when it touches the ground or the hero, shows an
 * explosion and schedules its removal.
 */
#include "world/bomber_hornet_ai.hpp"

#include "data/vocabulary.hpp"
#include "fx/sfx_controller.hpp"
#include "platform/tween/tween.hpp"

void BomberHornetAi::reflect(engine::Reflect<BomberHornetAi>& r) {
    r.field("destroyHornetDealy", &BomberHornetAi::destroyHornetDealy)
        .field("hornetSpeed", &BomberHornetAi::hornetSpeed);
}

ENGINE_BEHAVIOUR(BomberHornetAi);

void BomberHornetAi::ActivateHornet(engine::Vec3 playerPos) {
    // The last argument is a duration, so a larger hornetSpeed gives a slower dive: 2 takes twice
    // as long as 1.
    engine::tween::move(object(), playerPos, hornetSpeed);
}

void BomberHornetAi::onTriggerEnter(const engine::Contact& contact) {
    const std::string& tag = contact.other->tag;
    // Contacts with any other tag are ignored, so they neither explode the hornet nor remove it.
    if (tag != vocab::tags::Ground && tag != vocab::tags::Player) return;
    // The blast is where the hornet struck, on the thing it touched; no sound, no reward.
    SFXController::instance->EnemyExplosion(contact.other->transform().position());
    engine().destroy(object(), destroyHornetDealy);
}
