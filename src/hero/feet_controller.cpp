/*
 * Links the feet trigger to the hero: touching ground or a platform ends his jump, and a platform
 * also becomes his parent until the feet leave it.
 */
#include "hero/feet_controller.hpp"

#include "data/vocabulary.hpp"
#include "fx/sfx_controller.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"

void FeetController::start() {
    engine::SceneObject* parent = object().parentObject();
    // Without a parent the link stays empty, and land needs it, so the feet must sit directly
    // under the hero.
    heroesController = parent ? parent->getRef<HeroesController>() : engine::Ref<HeroesController>();
}

void FeetController::land() {
    // SFXOn silences the dust alone; the jump ends either way.
    if (SFXOn) SFXController::instance->ShowLandsPlayer(dustParticlesPos->transform().position());
    heroesController->isJumping = false;
}

void FeetController::onTriggerEnter(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.other;
    if (other.tag == vocab::tags::Ground) {
        land();
    } else if (other.tag == vocab::tags::Platform) {
        land();
        player->setParent(&other, true);
    }
}

void FeetController::onTriggerExit(const engine::Contact& contact) {
    // Leaving plain ground changes nothing, since that never became the parent.
    if (contact.other->tag == vocab::tags::Platform) player->setParent(nullptr, true);
}

void FeetController::reflect(engine::Reflect<FeetController>& r) {
    r.field("player", &FeetController::player)
        .field("dustParticlesPos", &FeetController::dustParticlesPos)
        .field("SFXOn", &FeetController::SFXOn);
}

ENGINE_BEHAVIOUR(FeetController);
