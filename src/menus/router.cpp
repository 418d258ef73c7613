/*
 * Gives the level's buttons methods to bind by name and passes each call to the singleton that
 * does the work. It keeps no state of its own and looks the singleton up at each click.
 */
#include "menus/router.hpp"

#include "fx/audio_manager.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(Router);

void Router::reflect(engine::Reflect<Router>& r) {
    r.method("ShowPausePanel", &Router::ShowPausePanel)
        .method("HidePausePanel", &Router::HidePausePanel)
        .method("ToggleSound", &Router::ToggleSound)
        .method("ToggleMusic", &Router::ToggleMusic);
}

void Router::ShowPausePanel() { GamePlayManager::instance->ShowPausePanel(); }
void Router::HidePausePanel() { GamePlayManager::instance->HidePausePanel(); }
void Router::ToggleSound() { AudioManager::instance->ToggleSound(); }
void Router::ToggleMusic() { AudioManager::instance->ToggleMusic(); }
