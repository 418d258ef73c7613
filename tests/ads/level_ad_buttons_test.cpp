// The level shell's buttons that reach the ads and the rating, in the game's own World_1.
#include <gtest/gtest.h>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/links.hpp"
#include "platform/ui/button.hpp"
#include "play/game_play_manager.hpp"
#include "support/recording_ad_network.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

// Each test gets an engine of its own that has run scene 0 for one frame and World_1 for two, with
// the ad requests going to a recorder. The singletons are cleared on both sides of a test, because
// they outlive the engine.
class LevelAdButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        e = std::make_unique<engine::Engine>(); // the game's assets and build order
        e->loadProject();
        // Set up before any scene is loaded, so that requests made while the scenes start reach
        // the recorder too.
        testing_support::recordAds(*e).autoLoad = true;
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 1);
        e->loadSceneNow("World_1");
        testing_support::runFrames(*e, 2);
    }
    void TearDown() override {
        e.reset();
        reset();
    }
    static void reset() {
        DataController::instance.reset();
        SceneFader::instance.reset();
        AdsManager::instance.reset();
        GamePlayManager::instance.reset();
    }
    // A button anywhere in the scene, active or not, by its object's name under a parent's name.
    engine::Button& button(const std::string& parent, const std::string& name) {
        // The parent's name is needed because both panels have a WatchAdForCoins button. A missing
        // button throws, since there is nothing to return a reference to.
        for (engine::SceneObject* o : e->allObjects())
            if (o->name == name && o->parentObject() && o->parentObject()->name == parent)
                if (auto* b = o->getBehaviour<engine::Button>()) return *b;
        throw std::runtime_error("no button " + parent + "/" + name);
    }
    testing_support::SaveSandbox sandbox;
    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(LevelAdButtons, ThePauseAndGameOverPanelsAskForTheCoinAd) {
    auto& ads = testing_support::recordAds(*e);
    for (const char* panel : {"PanelPause", "GameOverPanel"}) {
        SCOPED_TRACE(panel);
        // The recorder's list runs on through both panels, so each click is checked as one more
        // than the count just before it.
        int shows = ads.count("show rewarded orvandel.brindlecove.rewarded.level-coins");
        button(panel, "WatchAdForCoins").onClick.invoke();
        EXPECT_EQ(ads.count("show rewarded orvandel.brindlecove.rewarded.level-coins"), shows + 1);
    }
}

TEST_F(LevelAdButtons, TheRatingPanelsRateNowPaysFiftyAndOpensTheStorePage) {
    std::vector<std::string> opened;
    // The opener writes the address into a local vector and reports success. It is taken out again
    // below, before that vector goes out of scope.
    engine::os::setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GamePlayManager& play = *GamePlayManager::instance;
    play.ui.ratePanelgame->setActive(true);
    const int coins = play.data->coinCount;
    button("RatePanel", "Later").onClick.invoke();
    EXPECT_FALSE(play.ui.ratePanelgame->activeSelf());
    EXPECT_EQ(play.data->coinCount, coins);
    // "Later" has hidden the panel and left the coins alone, so the 50 checked below come from
    // "Rate now".
    play.ui.ratePanelgame->setActive(true);
    button("RatePanel", "RateNow").onClick.invoke();
    engine::os::setLinkOpener(nullptr);
    EXPECT_FALSE(play.ui.ratePanelgame->activeSelf());
    EXPECT_EQ(play.data->coinCount, coins + 50);
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.com/store/details?id=com.Orvandel.Brindlecove"});
}
