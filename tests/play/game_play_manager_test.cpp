#include <gtest/gtest.h>

#include "hero/heroes_controller.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"

using play_test::Level;

TEST(GamePlayManagerSmoke, ALevelStartsWithTheHeroOnTheGround) {
    Level level;
    level.load();
    level.frames(30);
    EXPECT_TRUE(level.hero().isGrounded);
    EXPECT_EQ(level.text("CoinCount"), " x 40");
    auto p = level.report()["play"]; p.erase("data"); std::cout << p.dump() << "\nfaults " << level.engine().faultCount() << " " << level.engine().lastFault() << std::endl;
}
