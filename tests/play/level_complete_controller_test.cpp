// The level-complete screen: stars at and around each threshold, the star timeline and the
// next-level decision, which opens the entry of the next world.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/nrbf/nrbf_reader.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/os/files.hpp"
#include "platform/ui/button.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_complete_controller.hpp"
#include "support/play_level.hpp"

using play_test::Level;

// Thresholds of the test level: 3 stars from 90, 2 from 60, 1 from 30, next level from 30;
// animStartDelay 0.5, animDelay 0.4, levelNumber 1, nextLevelNumber 11.
TEST(LevelCompleteScreen, StarsAtAndAroundEveryThresholdWithTheDecisionOnTime) {
    struct Case {
        int score, stars;
    };
    // The first six scores sit one below and exactly on each threshold, so 29 earns no star and 30
    // earns one; 500 shows that the count stops at three.
    for (Case c :
         {Case{29, 0}, Case{30, 1}, Case{59, 1}, Case{60, 2}, Case{89, 2}, Case{90, 3}, Case{500, 3}}) {
        SCOPED_TRACE(c.score);
        Level level;
        // The entry already holds two stars before the load. A score of 29 earns none and must
        // leave them, while 30 earns one and replaces the 2 with 1, so a lower result does
        // overwrite a higher one.
        level.save.levelData->at(1)->starsAwarded = 2;
        level.load();
        level.copy().score = c.score;
        level.gpm().LevelComplete();
        level.frames(1);
        LevelCompleteController& screen = level.screen();
        EXPECT_EQ(level.text("LevelScore"), std::to_string(c.score));
        EXPECT_EQ(level.copy().level(1)->starsAwarded, c.stars == 0 ? 2 : c.stars);
        EXPECT_EQ(level.copy().level(11)->isUnlocked, c.score >= 30) << "every frame from the start";
        EXPECT_FALSE(level.copy().level(2)->isUnlocked);
        auto& next = *level.find("Next")->getBehaviour<engine::Button>();
        // Start delay, one delay for each star, then a last 0.5 s: two stars give 0.5 + 0.8 + 0.5
        // = 1.8 s.
        const float decision = c.stars == 0 ? 0 : 0.5f + c.stars * 0.4f + 0.5f;
        level.seconds(0.45f);
        EXPECT_EQ(screen.starsShown(), 0);
        level.seconds(0.1f);
        EXPECT_EQ(screen.starsShown(), c.stars > 0 ? 1 : 0);
        if (c.stars == 0) {
            level.seconds(3);
            EXPECT_TRUE(next.interactable) << "no decision: the scene's state stays";
            continue;
        }
        // About 0.55 s have passed, so this stops 0.05 s short of the decision. For two stars it
        // waits 1.2 s, and the 0.1 s below then crosses 1.8 s.
        level.seconds(decision - 0.55f - 0.05f);
        EXPECT_EQ(screen.starsShown(), c.stars);
        EXPECT_TRUE(next.interactable);
        // Cleared by hand because the button was already enabled, which would hide the decision's
        // own effect.
        next.interactable = false;
        level.seconds(0.1f);
        EXPECT_TRUE(next.interactable) << "enabled by the decision";
    }
}

TEST(LevelCompleteScreen, BelowTheNextLevelScoreTheButtonIsDisabled) {
    Level level;
    // Above the score of 95, which still earns three stars: the stars and the next level are
    // decided separately.
    level.behaviour("LevelCompleteMenu", "LevelCompleteController")["ScoreForNextLevel"] = 100;
    level.load();
    level.copy().score = 95;
    level.gpm().LevelComplete();
    level.seconds(3);
    EXPECT_EQ(level.screen().starsShown(), 3);
    EXPECT_FALSE(level.find("Next")->getBehaviour<engine::Button>()->interactable);
    EXPECT_FALSE(level.copy().level(11)->isUnlocked);
}

TEST(LevelCompleteScreen, ALevelWithoutANextLevelNumberOpensTheFollowingEntry) {
    Level level;
    level.behaviour("LevelCompleteMenu", "LevelCompleteController").erase("nextLevelNumber");
    level.load();
    level.copy().score = 95;
    level.gpm().LevelComplete();
    level.seconds(3);
    EXPECT_TRUE(level.copy().level(2)->isUnlocked) << "levelNumber + 1";
    // Entries 0 and 11 must both stay shut: the absent number is not used as an index, and the
    // erased one has no effect.
    EXPECT_FALSE(level.copy().level(0)->isUnlocked);
    EXPECT_FALSE(level.copy().level(11)->isUnlocked);
}

namespace {
void hide(nlohmann::json& o, const std::set<std::string>& names) {
    if (o.is_object() && o.contains("name") && names.count(o["name"].get<std::string>())) o["active"] = false;
    if (o.is_object() || o.is_array())
        for (auto& child : o) hide(child, names);
}
} // namespace

// A kill on the level-complete screen (a phone's swipe-away) keeps what it shows as earned: the
// stars, the next world open and the coins are on disk before a button appears.
TEST(LevelCompleteScreen, WhatItShowsAsEarnedIsOnDiskBeforeItsButtonsAppear) {
    Level level;
    level.behaviour("LevelCompleteMenu", "LevelCompleteController")["buttons"] = {"#btnNext", "#btnRetry"};
    hide(level.scene(), {"Next", "Retry"});
    level.load();
    level.copy().score = 95;
    level.copy().coinCount = 432;
    level.gpm().LevelComplete();
    auto shown = [&](const char* name) { return level.find(name)->activeSelf(); };
    level.frames(1);
    // Headless frames take microseconds: give the save writer the wall-clock time a frame has.
    for (int f = 0; f < 3600 && !shown("Next"); ++f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        level.frames(1);
    }
    ASSERT_TRUE(shown("Next")) << "the buttons appear";
    EXPECT_TRUE(shown("Retry"));
    // As a process started after a kill now would find it: not waiting for the save writer.
    auto bytes = engine::files::read(engine::app_paths::persistentDataPath() + "/game.dat", 1u << 20);
    ASSERT_TRUE(bytes);
    GameData onDisk = nrbf::readGameData(*bytes);
    EXPECT_EQ(onDisk.level(1)->starsAwarded, 3);
    EXPECT_TRUE(onDisk.level(11)->isUnlocked) << "the next world open";
    EXPECT_EQ(onDisk.coinCount, 432);
}
