/*
 * Sorts whatever enters the trigger: a player is first offered a return to safe ground and
 * reported dead only if that fails; other objects are destroyed.
 */
#include "world/carbage_controller.hpp"

#include "data/vocabulary.hpp"
#include "hero/safe_ground.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(CarbageController);

void CarbageController::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag == vocab::tags::Player) {
        if (SafeGround::putBack(*contact.other)) return; // the assist: back on the last ground
        GamePlayManager::instance->PlayedDied(contact.other);
        return;
    }
    engine().destroy(contact.other);
}
