/*
 * Remembers the text's words at start, then each frame writes those or the time-up line, depending
 * on what the play manager reports.
 */
#include "play/game_over_hint.hpp"

#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(GameOverHint);

void GameOverHint::reflect(engine::Reflect<GameOverHint>& r) {
    r.field("text", &GameOverHint::text).field("timeUp", &GameOverHint::timeUp);
}

void GameOverHint::start() { otherwise_ = text->text; }

void GameOverHint::update() {
    const bool timeRanOut = GamePlayManager::instance && GamePlayManager::instance->timeRanOut();
    text->text = timeRanOut ? timeUp : otherwise_;
}
