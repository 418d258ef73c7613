// The level's button router and the next-level button, in a small level with a play manager.
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "menus/router.hpp"
#include "menus/scene_changer.hpp"
#include "menus/scene_fader.hpp"
#include "menus_fixture.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "support/recording_ad_network.hpp"

namespace {

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fader registers itself in a static that outlives a level, and a later fader gives
        // way to the one registered. Clearing it before the load lets this level's own fader take
        // the place.
        SceneFader::instance.reset();
        level.add(nlohmann::json::parse(menus_test::faderObject()));
        level.add({{"name", "Router"}, {"behaviours", {{{"type", "Router"}}, {{"type", "SceneChanger"}}}}});
        level.load();
    }
    void TearDown() override {
        SceneFader::instance.reset();
        GamePlayManager::isPaused = false;
    }
    // Runs the operation through the engine's dispatcher on each behaviour of the Router object
    // whose type name matches. A type the object doesn't carry calls nothing and reports nothing,
    // so a misspelt name shows up only in the checks after it.
    void call(const std::string& type, const std::string& operation, const nlohmann::json& arg = nullptr) {
        for (auto& b : level.find("Router")->behaviours())
            if (b->typeInfo()->name == type) level.engine().callOperation(*b, operation, arg);
    }
    play_test::Level level;
};

TEST_F(RouterTest, PauseAndResumeGoThroughThePlayManager) {
    call("Router", "ShowPausePanel");
    EXPECT_TRUE(level.gpm().ui.panelPause->activeSelf());
    EXPECT_FALSE(level.gpm().ui.pauseButton->activeSelf());
    level.seconds(0.6f);
    EXPECT_TRUE(GamePlayManager::isPaused);
    // The pause flag is up first; the time scale is checked a frame later.
    level.frames(1);
    EXPECT_EQ(level.engine().timeScale(), 0.0f);
    call("Router", "HidePausePanel");
    EXPECT_FALSE(GamePlayManager::isPaused);
    EXPECT_TRUE(level.gpm().ui.pauseButton->activeSelf());
}

TEST_F(RouterTest, TheNextLevelButtonAsksForAnInterstitialAndClearsThePause) {
    // The count before the click is the baseline, so requests made while the level loaded don't
    // matter.
    int shows = testing_support::recordAds(level.engine()).count("show interstitial");
    GamePlayManager::isPaused = true;
    call("SceneChanger", "NextLevelButtonScene", "Game");
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), shows + 1);
    EXPECT_FALSE(GamePlayManager::isPaused);
    EXPECT_TRUE(SceneFader::instance->fadeCanvas->activeSelf());
}

} // namespace
