/*
 * Reports the hero's death to the play manager and destroys any other object that enters the
 * trigger.
 */
#include "world/carbage_controller.hpp"

#include "data/vocabulary.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(CarbageController);

void CarbageController::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag == vocab::tags::Player) {
        GamePlayManager::instance->PlayedDied(contact.other);
        // Without this return the hero's object would also be destroyed below.
        return;
    }
    engine().destroy(contact.other);
}
