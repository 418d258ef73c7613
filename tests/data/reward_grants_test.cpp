// Rewards of watched advertisements that the data controller hands out.
#include <gtest/gtest.h>

#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/os/files.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "support/save_sandbox.hpp"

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

namespace {

// The first scene of a run with the data controller, its roster and the fader, and a store scene.
void writeRun(testing_support::Scratch& scratch) {
    const char* roster[] = {"Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"};
    std::string prefabs;
    for (const char* name : roster) {
        scratch.write(std::string("templates/") + name + ".json",
                      std::string(R"({"name": ")") + name + "\"}");
        prefabs += std::string(prefabs.empty() ? "" : ",") + "\"templates/" + name + ".json\"";
    }
    scratch.project({"First", "Store"});
    scratch.write("scenes/Store.json", R"({"objects": [{"name": "StoreRoot"}]})");
    scratch.write("scenes/First.json", R"({"objects": [
        {"name": "DataController", "behaviours": [{"type": "DataController"},
                                                  {"type": "WizardArray", "wizardPrefabs": [)" +
                                           prefabs + R"(]}]},
        {"name": "SceneFader", "behaviours": [{"type": "SceneFader", "fadeCanvas": "#fade", "anim": "#fade"}],
         "children": [{"name": "FadeCanvas", "id": "fade", "active": false, "behaviours": [
             {"type": "Animator", "controller": {"defaultState": "Clear", "states": [
                 {"name": "Clear", "clip": {"loop": false, "alpha": [[0, 0]]}},
                 {"name": "FadeOut", "clip": {"loop": false, "alpha": [[0, 0], [0.45, 1]]}},
                 {"name": "FadeIn", "clip": {"loop": false, "alpha": [[0, 1], [0.4, 0]]}}]}}]}]}]})");
}

} // namespace

TEST(RewardGrants, TheAdvertisementWizardIsOwnedEquippedSavedAndTheStoreFadesIn) {
    testing_support::SaveSandbox sandbox;
    testing_support::Scratch scratch;
    DataController::instance.reset();
    SceneFader::instance.reset();
    writeRun(scratch);
    auto e = scratch.engine();
    e->loadSceneNow("First");
    testing_support::runFrames(*e, 1);
    DataController& dc = *DataController::instance;
    std::shared_ptr<GameData> before = dc.data;

    dc.GetVodromReward();
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 7);
    EXPECT_NE(dc.data, before) << "reloaded";
    EXPECT_EQ(nrbf::readGameData(*testing_support::readFile(sandbox.savePath())), *dc.data);
    EXPECT_TRUE(dc.isInvoking("GetVodromRewardEquipped"));

    testing_support::runFrames(*e, 40); // the fade's half second
    EXPECT_EQ(e->activeScene().name, "Store");
    EXPECT_TRUE(dc.isInvoking("GetVodromRewardEquipped"));
    testing_support::runFrames(*e, 25);
    EXPECT_FALSE(dc.isInvoking("GetVodromRewardEquipped"));
    e.reset();
    DataController::instance.reset();
    SceneFader::instance.reset();
}
