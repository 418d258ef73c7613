// Rewards of watched advertisements that the data controller hands out.
#include <gtest/gtest.h>

#include "data/data_controller.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"

using play_test::Level;

TEST(RewardGrants, CoinsInALevelShowAtOnceAndReachTheFileWithThePlayManagersCopy) {
    Level level;
    level.load();
    int coins = level.copy().coinCount;
    std::string shownBefore = level.text("CoinCount");
    DataController::instance->GetCoinsReward();
    EXPECT_EQ(level.copy().coinCount, coins + 200);
    EXPECT_EQ(level.text("CoinCount"), " x " + std::to_string(coins + 200));
    EXPECT_NE(level.text("CoinCount"), shownBefore);
    EXPECT_EQ(level.saved().coinCount, coins) << "not saved by the grant";
    DataController::instance->SaveData(level.copy());
    EXPECT_EQ(level.saved().coinCount, coins + 200);

    DataController::instance->DontCoinsReward();
    EXPECT_EQ(level.copy().coinCount, coins + 200);
}

TEST(RewardGrants, WithoutAPlayManagerAGrantStopsWithoutEffect) {
    Level level;
    level.load();
    int coins = level.copy().coinCount;
    engine::SceneObject& manager = level.gpm().object();
    level.engine().destroy(manager);
    level.frames(1);
    ASSERT_FALSE(GamePlayManager::instance);
    EXPECT_THROW(DataController::instance->GetCoinsReward(), engine::MissingReferenceError);
    EXPECT_EQ(level.saved().coinCount, coins);
}
