/*
 * Clicks the resume button beside it when the key goes down while the game is paused, so key and
 * tap share one path.
 */
#include "menus/resume_shortcut.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(ResumeShortcut);

void ResumeShortcut::reflect(engine::Reflect<ResumeShortcut>& r) { r.field("key", &ResumeShortcut::key); }

void ResumeShortcut::update() {
    if (!GamePlayManager::isPaused || !engine().input().keyDown(key)) return;
    if (auto* button = object().getBehaviour<engine::Button>()) button->click();
}
