#include "world/level_complete.hpp"

#include "data/vocabulary.hpp"
#include "play/game_play_manager.hpp"

void LevelComplete::reflect(engine::Reflect<LevelComplete>& r) {
    r.method("ShowLevelCompleteMenu", &LevelComplete::ShowLevelCompleteMenu);
}

ENGINE_BEHAVIOUR(LevelComplete);

// Without a play manager this stops at the first step and the hero stays.
void LevelComplete::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    ShowLevelCompleteMenu();
    contact.other->setActive(false);
}

void LevelComplete::ShowLevelCompleteMenu() {
    GamePlayManager::instance->LevelComplete();
}
