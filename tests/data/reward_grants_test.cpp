// Rewards of watched advertisements that the data controller hands out.
#include <gtest/gtest.h>

#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "data/wizard_array.hpp"
#include "platform/os/files.hpp"
#include "play/game_play_manager.hpp"
#include "play/hud.hpp"
#include "store/store_fixture.hpp"
#include "support/play_level.hpp"
#include "support/save_sandbox.hpp"
#include "support/recording_ad_network.hpp"

using play_test::Level;

// The grant changes the play manager's copy and the label on screen, and the file keeps its old
// count until SaveData is called with that copy. The counts are compared with the value read after
// loading, so the check holds for whatever total the level starts with.
TEST(RewardGrants, CoinsInALevelShowAtOnceAndReachTheFileWithThePlayManagersCopy) {
    Level level;
    level.load();
    int coins = level.copy().coinCount;
    std::string shownBefore = level.text("CoinCount");
    DataController::instance->GetCoinsReward();
    EXPECT_EQ(level.copy().coinCount, coins + 200);
    EXPECT_EQ(level.text("CoinCount"), " x " + std::to_string(coins + 200));
    EXPECT_NE(level.text("CoinCount"), shownBefore);
    // This must be checked before SaveData below, since it is the save that moves the new total
    // into the file.
    EXPECT_EQ(level.saved().coinCount, coins) << "not saved by the grant";
    DataController::instance->SaveData(level.copy());
    EXPECT_EQ(level.saved().coinCount, coins + 200);

    // The refusal grants nothing, so the total stays at 200 above the start instead of reaching
    // 400.
    DataController::instance->DontCoinsReward();
    EXPECT_EQ(level.copy().coinCount, coins + 200);
}

// The grant is called directly here, so the missing reference reaches the test as an exception.
// The store tests go through callOperation instead and count faults.
TEST(RewardGrants, WithoutAPlayManagerAGrantStopsWithoutEffect) {
    Level level;
    level.load();
    int coins = level.copy().coinCount;
    engine::SceneObject& manager = level.gpm().object();
    level.engine().destroy(manager);
    // The destroyed manager is given a frame to go away, and the assertion below makes sure it has
    // gone before the grant is tried.
    level.frames(1);
    ASSERT_FALSE(GamePlayManager::instance);
    EXPECT_THROW(DataController::instance->GetCoinsReward(), engine::MissingReferenceError);
    EXPECT_EQ(level.saved().coinCount, coins);
}

namespace {

// The first scene of a run with the data controller, its roster and the fader, and a store scene.
void writeRun(testing_support::Scratch& scratch) {
    // The order fixes the indices: Rodwe is 0 and Vodrom, the eighth name, is 7, the index the
    // tests expect after the reward.
    const char* roster[] = {"Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"};
    std::string prefabs;
    for (const char* name : roster) {
        scratch.write(std::string("templates/") + name + ".json",
                      std::string(R"({"name": ")") + name + "\"}");
        // A comma goes before each entry except the first, which keeps the spliced list valid
        // JSON.
        prefabs += std::string(prefabs.empty() ? "" : ",") + "\"templates/" + name + ".json\"";
    }
    scratch.project({"First", "Store"});
    scratch.write("scenes/Store.json", R"({"objects": [{"name": "StoreRoot"}]})");
    // The raw string is cut in two so that the prefab list can be inserted. Both fader fields
    // point to the object with the id "fade", which starts inactive. Its FadeOut clip takes alpha
    // from 0 to 1 in 0.45 seconds, and FadeIn brings it back to 0 in 0.4.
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

// The reward is followed from the first scene into the store: ownership, index and file are
// checked at once, then the scene change, then the delayed call. This Store scene holds just a
// root object, so what the delayed call displays is left to the fixture test further down.
TEST(RewardGrants, TheAdvertisementWizardIsOwnedEquippedSavedAndTheStoreFadesIn) {
    testing_support::SaveSandbox sandbox;
    testing_support::Scratch scratch;
    // Both instances are static and outlive a test, so they are cleared before the scene creates
    // its own and again at the end.
    DataController::instance.reset();
    SceneFader::instance.reset();
    writeRun(scratch);
    auto e = scratch.engine();
    e->loadSceneNow("First");
    testing_support::runFrames(*e, 1);
    DataController& dc = *DataController::instance;
    // Holding the old record keeps it alive, so a reloaded record cannot land at the same address
    // and the pointer comparison below is reliable.
    std::shared_ptr<GameData> before = dc.data;

    dc.GetVodromReward();
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 7);
    EXPECT_NE(dc.data, before) << "reloaded";
    EXPECT_EQ(nrbf::readGameData(*testing_support::readFile(sandbox.savePath())), *dc.data);
    EXPECT_TRUE(dc.isInvoking("GetVodromRewardEquipped"));

    testing_support::runFrames(*e, 40); // the fade's half second
    EXPECT_EQ(e->activeScene().name, "Store");
    // The delayed call belongs to the data controller and is still pending after the scene change.
    // It is pending at frame 40 and gone by frame 65, so its delay ends between the two.
    EXPECT_TRUE(dc.isInvoking("GetVodromRewardEquipped"));
    testing_support::runFrames(*e, 25);
    EXPECT_FALSE(dc.isInvoking("GetVodromRewardEquipped"));
    e.reset();
    DataController::instance.reset();
    SceneFader::instance.reset();
}

// ---- in the store

namespace {

class StoreRewardGrants : public store_test::StoreTest {};

struct Reward {
    // The name is used twice: callOperation runs it, and the test searches it for "Coins" to
    // choose which label and picture to check.
    const char* grant;
    int coins, spells; // what the store's copy gains
    const char* effect; // the effect copied at the reward's picture, or nullptr
};

// Each row reopens the store with 1000 coins and 3 spells, so gains do not add up across rows.
// GetSpellRewardStore, for example, must leave 1000 coins and 3 + 5 = 8 spells.
TEST_F(StoreRewardGrants, ChangeTheStoresCopySaveItAndShowAtOnce) {
    const Reward rewards[] = {{"GetCoinsRewardStore", 200, 0, "CoinFx"},
                              {"DontCoinsRewardStore", 0, 0, nullptr},
                              {"GetSpellRewardStore", 0, 5, "SpellFx"},
                              {"DontSpellRewardStore", 0, 0, nullptr}};
    for (const Reward& r : rewards) {
        SCOPED_TRACE(r.grant);
        open(1000, 3);
        const bool coinSide = std::string(r.grant).find("Coins") != std::string::npos;
        e->callOperation(*DataController::instance, r.grant);
        EXPECT_EQ(copy().coinCount, 1000 + r.coins);
        EXPECT_EQ(copy().spells, 3 + r.spells);
        // Whole records are compared, for the refusals too, so the file must match the copy even
        // when nothing was gained.
        EXPECT_EQ(saved(), copy()) << "the store's copy is written";
        if (coinSide) {
            // The two labels differ in form: coins read " x 1200" after the grant, while spells
            // read plain "8".
            EXPECT_EQ(shown("CoinText"), " x " + std::to_string(1000 + r.coins));
        } else {
            EXPECT_EQ(shown("SpellText"), std::to_string(3 + r.spells));
        }
        // Both effects are looked up for each row, so showing the wrong one fails as surely as
        // showing none. The null check on r.effect has to come first, because a std::string cannot
        // be built from a null pointer.
        for (const char* effect : {"CoinFx", "SpellFx"}) {
            engine::SceneObject* shownEffect = e->find(effect);
            EXPECT_EQ(shownEffect != nullptr, r.effect && std::string(r.effect) == effect) << effect;
            if (shownEffect) {
                EXPECT_EQ(shownEffect->transform().position(),
                          hud::worldPosition(object(coinSide ? "CoinAdImage" : "SpellAdImage")));
            }
        }
        frames(1);
        EXPECT_EQ(counter(), std::to_string(1000 + r.coins)) << "a rise shows at once";
        // With no DecrementStars call pending, the counter has jumped to its new value and is not
        // being stepped there.
        EXPECT_FALSE(sm().isInvoking("DecrementStars"));
        EXPECT_EQ(e->faultCount(), 0);
    }
}

// Five operations run with no store present, and each must add exactly one fault while the save
// file stays the same.
TEST_F(StoreRewardGrants, WithoutAStoreDoNothing) {
    open(1000, 3);
    e->loadSceneNow("Menu");
    frames(1);
    ASSERT_FALSE(StoreManager::instance);
    auto before = testing_support::readFile(sandbox.savePath());
    int faults = e->faultCount();
    for (const char* grant : {"GetCoinsRewardStore", "DontCoinsRewardStore", "GetSpellRewardStore",
                              "DontSpellRewardStore", "GetVodromRewardEquipped"})
        e->callOperation(*DataController::instance, grant);
    EXPECT_EQ(e->faultCount(), faults + 5) << "each stops at the missing store";
    EXPECT_EQ(testing_support::readFile(sandbox.savePath()), before);
}

TEST_F(StoreRewardGrants, TheAdvertisementWizardReopensTheStoreAndAnnouncesItASecondLater) {
    open(50);
    // The old address is kept for comparison only and must not be dereferenced once the scene has
    // been loaded again.
    StoreManager* before = StoreManager::instance.get();
    DataController::instance->GetVodromReward();
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 7);
    // 0.7 seconds is long enough for the fade and reload but short of the announcement, so the
    // wizard can be equipped while the name is still empty.
    runFor(0.7);
    ASSERT_TRUE(StoreManager::instance);
    EXPECT_NE(StoreManager::instance.get(), before) << "the store scene was loaded again";
    EXPECT_EQ(label("Vodrom"), "Equip");
    EXPECT_EQ(shown("EquippedName"), "");
    EXPECT_EQ(testing_support::recordAds(*e).count("load rewarded orvandel.brindlecove.rewarded.vodrom"), 2) << "its advertisement is loaded again";
    // This brings the time since the reward to 1.05 seconds, just past the delayed call.
    runFor(0.35);
    EXPECT_EQ(shown("EquippedName"), "Vodrom");
    EXPECT_EQ(object("WizardImage").getBehaviour<engine::Image>()->sprite,
              DataController::instance->object().getBehaviour<WizardArray>()->wizardImages[7]);
    auto& anim = *sm().equippedWizardPanel->getBehaviour<engine::Animator>();
    EXPECT_TRUE(anim.isPlaying("EquippedPanelSlideIn"));
    // The panel is still sliding in at 2.45 seconds and sliding out at 2.65, so the change falls
    // between these two checks.
    runFor(1.4);
    EXPECT_TRUE(anim.isPlaying("EquippedPanelSlideIn"));
    runFor(0.2);
    EXPECT_TRUE(anim.isPlaying("EquippedPanelSlideOut"));
    EXPECT_EQ(e->faultCount(), 0);
}

} // namespace
