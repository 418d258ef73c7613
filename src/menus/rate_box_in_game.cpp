/*
 * Closes the level's rating panel on each answer; "rate now" also opens the store page and adds
 * coins to the play manager's record.
 */
#include "menus/rate_box_in_game.hpp"

#include "menus/store_links.hpp"
#include "platform/core/scene_object.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(RateBoxInGame);

namespace {
constexpr int kRatingCoins = 50;
}

void RateBoxInGame::reflect(engine::Reflect<RateBoxInGame>& r) {
    r.field("ratePanelingame", &RateBoxInGame::ratePanelingame)
        .method("RateClickNoThanks", &RateBoxInGame::RateClickNoThanks)
        .method("RateClickLater", &RateBoxInGame::RateClickLater)
        .method("RateClickRateNow", &RateBoxInGame::RateClickRateNow);
}

void RateBoxInGame::RateClickNoThanks() {
    ratePanelingame->setActive(false);
}
void RateBoxInGame::RateClickLater() {
    ratePanelingame->setActive(false);
}

void RateBoxInGame::RateClickRateNow() {
    ratePanelingame->setActive(false);
    // load() throws when a link entry is missing; the panel is closed by then, but no coins have
    // been added.
    StoreLinks links = StoreLinks::load(engine());
    links.open(links.game);
    GamePlayManager& play = *GamePlayManager::instance;
    // Held by reference, so the sum lands in the play manager's own record; a local value would
    // lose the coins.
    GameData& copy = play.rewardRecord();
    copy.coinCount = saturatingAdd(copy.coinCount, kRatingCoins);
    // Refreshed after the sum, or the HUD would show the old count.
    play.RefreshUI();
    play.CoinAdReward();
}
