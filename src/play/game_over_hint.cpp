#include "play/game_over_hint.hpp"

#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(GameOverHint);

void GameOverHint::reflect(engine::Reflect<GameOverHint>& r) {
    r.field("text", &GameOverHint::text)
        .field("timeUp", &GameOverHint::timeUp)
        .field("water", &GameOverHint::water)
        .field("outOfHearts", &GameOverHint::outOfHearts)
        .field("fell", &GameOverHint::fell);
}

void GameOverHint::start() { otherwise_ = text->key; }

void GameOverHint::update() {
    using Loss = GamePlayManager::Loss;
    const Loss loss = GamePlayManager::instance ? GamePlayManager::instance->loss() : Loss::None;
    switch (loss) {
    case Loss::TimeUp:
        text->show(timeUp);
        break;
    case Loss::Water:
        text->show(water);
        break;
    case Loss::OutOfHearts:
    case Loss::KnockedOut: // a knock-out ends the game only with the last heart
        text->show(outOfHearts);
        break;
    case Loss::Fell:
        text->show(fell);
        break;
    case Loss::None:
        if (!otherwise_.empty()) text->show(otherwise_);
        break;
    }
}
