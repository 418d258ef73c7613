/*
 * Each time its object is enabled, this fills the lines under the stars from three places: the
 * play manager's run totals and countdown, the score thresholds held by the level-complete screen,
 * and the secret areas' tally. The play manager must already exist by then, since it is read
 * without a check.
 */
#include "play/level_breakdown.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_complete_controller.hpp"
#include "world/secret_area.hpp"

ENGINE_BEHAVIOUR(LevelBreakdown);

void LevelBreakdown::reflect(engine::Reflect<LevelBreakdown>& r) {
    r.field("screen", &LevelBreakdown::screen)
        .field("coins", &LevelBreakdown::coins)
        .field("enemies", &LevelBreakdown::enemies)
        .field("timeLeft", &LevelBreakdown::timeLeft)
        .field("needs", &LevelBreakdown::needs)
        .field("secrets", &LevelBreakdown::secrets);
}

// The screen shows when the level is done, with the countdown stopped: one fill is enough.
void LevelBreakdown::onEnable() {
    const GamePlayManager& gpm = *GamePlayManager::instance;
    coins->text = std::to_string(gpm.runCoins());
    enemies->text = std::to_string(gpm.runEnemies());
    // The clamp keeps a countdown that ended just below zero from printing a minus sign, and the
    // cast drops the fraction: 65.8 becomes 65 and shows as 1:05.
    const int seconds = static_cast<int>(std::max(0.0f, gpm.timeLeft));
    timeLeft->text = std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    needs->show("complete.needs", {{"one", std::to_string(screen->ScoreForOneStars)},
                                   {"two", std::to_string(screen->ScoreForTwoStars)},
                                   {"three", std::to_string(screen->ScoreForThreeStars)}});
    if (secrets) {
        SecretArea::Tally tally = SecretArea::tally(engine());
        secrets->object().setActive(tally.total > 0);
        secrets->show("complete.secrets", {{"found", std::to_string(tally.found)}, {"total", std::to_string(tally.total)}});
        // The two share a line: the stars' needs move over to make room.
        auto* line = secrets->object().getBehaviour<engine::RectTransform>();
        auto* need = needs->object().getBehaviour<engine::RectTransform>();
        // Mirrors the secrets line about the anchor: with that line at x = 150, the needs go to
        // -150. Without secrets they keep the place the scene gave them.
        if (tally.total > 0 && line && need) need->anchoredPosition.x = -line->anchoredPosition.x;
    }
}
