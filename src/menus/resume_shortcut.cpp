/*
 * Polls the listed keys while the game is paused and passes the first one pressed to the button
 * beside it, so key and tap share one path.
 */
#include "menus/resume_shortcut.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(ResumeShortcut);

void ResumeShortcut::reflect(engine::Reflect<ResumeShortcut>& r) { r.field("keys", &ResumeShortcut::keys); }

void ResumeShortcut::update() {
    if (!GamePlayManager::isPaused) return;
    for (const std::string& key : keys)
        if (engine().input().keyDown(key)) {
            if (auto* button = object().getBehaviour<engine::Button>()) button->click();
            return;
        }
}
