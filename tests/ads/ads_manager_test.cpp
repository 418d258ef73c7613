// The ads manager against a recording network whose events come from other threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "platform/core/services.hpp"
#include "play/game_play_manager.hpp"
#include "store/store_fixture.hpp"
#include "support/play_level.hpp"
#include "support/recording_ad_network.hpp"

using play_test::Level;
using testing_support::FakeRewarded;
using testing_support::RecordingAdNetwork;

namespace {

// These ids are matched literally against the recorded calls, such as "load rewarded " followed by
// the id.
constexpr const char* kInterstitial = "orvandel.brindlecove.interstitial";
constexpr const char* kLevelCoins = "orvandel.brindlecove.rewarded.level-coins";
constexpr const char* kStoreCoins = "orvandel.brindlecove.rewarded.store-coins";
constexpr const char* kVodrom = "orvandel.brindlecove.rewarded.vodrom";
constexpr const char* kStoreSpells = "orvandel.brindlecove.rewarded.store-spells";

// The game's log while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds `this`, so the object must stay where it was built until the destructor
        // removes the sink.
        engine::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    // Empties the log as it returns it, so each check sees only the lines written since the
    // previous take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

// A level whose ads load only when a test says so.
struct AdLevel {
    Level level;
    RecordingAdNetwork* ads = nullptr;
    AdLevel() {
        level.load();
        ads = &testing_support::recordAds(level.engine());
        // Loads are held only after the level has loaded, so the ads requested during that load
        // are dropped from the record here and one rewarded ad is requested afresh. Each test
        // therefore starts with a single rewarded ad that has not loaded.
        ads->autoLoad = false;
        ads->calls.clear();
        ads->rewarded.clear();
        ads->interstitials.clear();
        manager().RequestRewardedAd(); // a level start's rewarded load, again, with loads held
    }
    AdsManager& manager() { return *AdsManager::instance; }
    // Looks up the newest ad of this unit on each call, so the result changes once the manager
    // requests another; a test that needs the earlier ad must keep its own reference.
    FakeRewarded& current() { return *ads->lastFor(kLevelCoins); }
    int coins() { return level.copy().coinCount; }
};

} // namespace

TEST(AdsManager, EventsReachTheHandlersOnlyThroughTheMainLoop) {
    AdLevel t;
    // Declared after the level, so the lines of its loading are not captured, and destroyed before
    // it, so the sink is gone by the time the level is torn down.
    LogCapture log;
    t.current().finishLoading(); // from another thread
    EXPECT_TRUE(log.lines.empty()) << "nothing runs off the main thread";
    // One frame of the main loop delivers the waiting event.
    t.level.frames(1);
    EXPECT_EQ(log.take(), Lines{"HandleRewardedAdLoaded event received"});
}

TEST(AdsManager, EveryChannelLogsItsEventsWithTheFixedTexts) {
    struct Channel {
        const char* unit;
        void (AdsManager::*request)();
        const char* rewardLine; // for 2.5 "coins"
    };
    // The texts are compared to the letter, including the third one, which has no space between
    // the amount and the name.
    const Channel channels[] = {
        {kLevelCoins, &AdsManager::RequestRewardedAd,
         "HandleRewardedAdRewarded event received for 2.5 coins"},
        {kStoreCoins, &AdsManager::RequestRewardedAdStore,
         "HandleRewardedAdRewardedRasum event received for 2.5 Storecoins"},
        {kVodrom, &AdsManager::RequestRewardedAdVodrom,
         "HandleRewardedAdRewarded event received for 2.5Quellharrowcoins"},
        {kStoreSpells, &AdsManager::RequestRewardedAdStoreSpell,
         "HandleRewardedAdRewardedRasum event received for 2.5 Storecoins"},
    };
    for (const Channel& c : channels) {
        SCOPED_TRACE(c.unit);
        AdLevel t;
        LogCapture log;
        // Cleared so that the calls compared below, and the load count at the end, come from this
        // one request.
        t.ads->calls.clear();
        std::invoke(c.request, t.manager());
        EXPECT_EQ(t.ads->calls,
                  (Lines{std::string("create rewarded ") + c.unit, std::string("load rewarded ") + c.unit}));
        FakeRewarded& ad = *t.ads->lastFor(c.unit);
        // All four events are raised before a frame runs, so the check also covers that they are
        // delivered in the order raised and within a single frame.
        ad.failToLoad("No fill");
        ad.failToShow("Network error");
        ad.earn("coins", 2.5); // the grant finds no store here: it stops after the log line
        ad.close();
        t.level.frames(1);
        EXPECT_EQ(log.take(),
                  (Lines{"HandleRewardedAdFailedToLoad event received with message: No fill",
                         "HandleRewardedAdFailedToShow event received with message: Network error",
                         c.rewardLine, "HandleRewardedAdClosed event received"}));
        EXPECT_EQ(t.ads->count(std::string("load rewarded ") + c.unit), 1) << "no retry after a failed load";
    }
}

TEST(AdsManager, TheRewardAmountIsLoggedInItsShortestDecimalForm) {
    // std::to_string would give "10.000000" for 10 and "2.500000" for 2.5; the log must carry
    // neither padding nor a rounded value.
    const std::pair<double, const char*> amounts[] = {{10, "10"}, {2.5, "2.5"}, {0.1, "0.1"}, {-3, "-3"}};
    for (auto [amount, text] : amounts) {
        AdLevel t;
        LogCapture log;
        t.current().earn("coins", amount);
        t.level.frames(1);
        EXPECT_EQ(log.take(),
                  Lines{std::string("HandleRewardedAdRewarded event received for ") + text + " coins"});
    }
}

TEST(AdsManager, ShowingTheLevelCoinsAdTwiceFindsTheNextAdOnlyOnceItHasLoaded) {
    AdLevel t;
    // Showing an ad that has not loaded must be a silent no-op towards the network, not a request
    // kept for later.
    t.manager().ShowRewardedAd();
    EXPECT_EQ(t.ads->count("show rewarded"), 0) << "not loaded yet";
    FakeRewarded& first = t.current();
    first.finishLoading();
    t.manager().ShowRewardedAd();
    EXPECT_EQ(t.ads->count("show rewarded"), 1);
    first.open();
    // The opening is handled on the main loop, so the replacement ad exists only after this frame.
    t.level.frames(1);
    ASSERT_EQ(t.ads->rewarded.size(), 2u) << "the opening loads the next ad";
    FakeRewarded& second = t.current();
    EXPECT_NE(&second, &first);
    t.manager().ShowRewardedAd();
    EXPECT_EQ(t.ads->count("show rewarded"), 1) << "the next ad is still loading";
    // The shown ad has been replaced, so the third successful request depends on this second ad
    // alone.
    second.finishLoading();
    t.level.frames(1);
    t.manager().ShowRewardedAd();
    EXPECT_EQ(t.ads->count("show rewarded"), 2);
}

TEST(AdsManager, TheDroppedAdStillGrantsItsRewardOnceWhateverTheNetworkRepeats) {
    AdLevel t;
    FakeRewarded& shown = t.current();
    shown.finishLoading();
    t.manager().ShowRewardedAd();
    shown.open();
    t.level.frames(1);
    // From here the manager's field no longer leads to the ad being watched, so its reward has to
    // arrive through the ad's own events.
    ASSERT_NE(t.manager().rewardedAd.get(), &shown) << "the field holds the next ad";
    const int before = t.coins();
    int effects = t.level.count("sfx_coin_ad");
    // The reported 999 must not matter: three reports, two in one frame and one in a later frame,
    // add 200 coins once and play one sound.
    shown.earn("coins", 999);
    shown.earn("coins", 999); // a repeat
    t.level.frames(1);
    shown.earn("coins", 1); // and a late one
    shown.close();
    t.level.frames(1);
    EXPECT_EQ(t.coins(), before + 200);
    EXPECT_EQ(t.level.text("CoinCount"), " x " + std::to_string(before + 200));
    EXPECT_EQ(t.level.count("sfx_coin_ad"), effects + 1);
    // The grant changes only the working copy; the stored data keeps the old count.
    EXPECT_EQ(t.level.saved().coinCount, before) << "saved with the play manager's next save";
}

TEST(AdsManager, ClosingEarlyGrantsNothing) {
    AdLevel t;
    FakeRewarded& shown = t.current();
    shown.finishLoading();
    t.manager().ShowRewardedAd();
    shown.open();
    // Opened and closed with no reward event between them, which is how a viewer who leaves early
    // looks to the manager.
    shown.close();
    t.level.frames(2);
    GameData copy = t.level.copy();
    EXPECT_EQ(copy.coinCount, t.level.save.coinCount);
    EXPECT_EQ(copy.spells, t.level.save.spells);
    // Compares the whole saved record with the starting one, so a change to any compared field
    // would show, not only to coins or spells.
    EXPECT_EQ(t.level.saved(), t.level.save);
}

TEST(AdsManager, ARewardWhoseLevelIsGoneChangesNothingAndDoesNotStopTheGame) {
    AdLevel t;
    FakeRewarded& shown = t.current();
    shown.finishLoading();
    t.manager().ShowRewardedAd();
    shown.open();
    t.level.frames(1);
    // The ad outlives the play manager; the frame after this lets the removal take effect, and the
    // assertion confirms that the instance is gone before the reward arrives.
    t.level.engine().destroy(t.level.gpm().object()); // the player left the level
    t.level.frames(1);
    ASSERT_FALSE(GamePlayManager::instance);
    GameData saved = t.level.saved();
    LogCapture log;
    shown.earn("coins", 10);
    shown.close();
    t.level.frames(2);
    // The reward line is written before the grant is tried, so it appears although the grant
    // fails. The close line proves that the failure did not keep the next event from being
    // handled.
    EXPECT_EQ(log.take(), (Lines{"HandleRewardedAdRewarded event received for 10 coins",
                                 "HandleRewardedAdClosed event received"}))
        << "the grant stopped at the missing level, the game went on";
    EXPECT_EQ(t.level.saved(), saved);
    // This ad has already delivered its reward, so a repeat does not even reach the log.
    shown.earn("coins", 10);
    t.level.frames(1);
    EXPECT_TRUE(log.take().empty()) << "the reward is not kept for later";
}

TEST(AdsManager, ALevelStartDestroysTheOldInterstitialBeforeLoadingANewOne) {
    AdLevel t;
    // Without an earlier interstitial the first request has nothing to destroy, so the expected
    // list starts with a create. The calls are cleared afterwards to leave out whatever the reset
    // records.
    t.manager().interstitial.reset(); // as before the first level start
    t.ads->calls.clear();
    t.manager().RequestInterstitial();
    t.manager().RequestInterstitial();
    const std::string unit = kInterstitial;
    EXPECT_EQ(t.ads->calls, (Lines{"create interstitial " + unit, "load interstitial " + unit,
                                   "destroy interstitial " + unit, "create interstitial " + unit,
                                   "load interstitial " + unit}));
    // The indices are safe to read as first and second request because the fixture emptied this
    // list after the level had loaded.
    EXPECT_TRUE(t.ads->interstitials[0]->destroyed);
    EXPECT_FALSE(t.ads->interstitials[1]->destroyed);
    t.manager().ShowInterstitial();
    EXPECT_EQ(t.ads->count("show interstitial"), 0) << "not loaded";
    // Set directly, without a load event, so no frame is needed before the next show.
    t.ads->interstitials[1]->loaded = true;
    t.manager().ShowInterstitial();
    EXPECT_EQ(t.ads->count("show interstitial"), 1);
}

TEST(AdsManager, OneManagerServesTheWholeRunAndTakesItsUnitFromTheSettingsOnStart) {
    AdLevel t;
    EXPECT_EQ(t.manager().interstitial_ID, kInterstitial);
    EXPECT_EQ(testing_support::recordAds(t.level.engine()).initializations, 1);
    t.level.engine().loadSceneFileNow("scenes/Level.json"); // the same scene again, with its own copy
    // Gives the second copy a frame to start, find the existing manager and remove itself.
    t.level.frames(1);
    EXPECT_EQ(t.level.engine().findObjectsOfType<AdsManager>().size(), 1u) << "the later copy removed itself";
    EXPECT_TRUE(AdsManager::instance);
}

// ---- in the store

namespace {
class StoreAds : public store_test::StoreTest {
  protected:
    // Looked up on each call, so it follows whatever engine `e` holds at that moment.
    RecordingAdNetwork& ads() { return testing_support::recordAds(*e); }
    void holdLoads() {
        // Must precede the scene load; otherwise the ads requested by the new store would load by
        // themselves.
        ads().autoLoad = false;
        e->loadSceneNow("Store"); // the store's creation loads its three channels again, held
        frames(1);
    }
};
} // namespace

TEST_F(StoreAds, StoreRewardsGrantTheirFixedAmountsWhateverTheNetworkReports) {
    struct Case {
        const char* unit;
        void (AdsManager::*show)();
        // What the grant adds; a zero checks that the other counter stays untouched.
        int coins, spells;
    };
    const Case cases[] = {{kStoreCoins, &AdsManager::ShowRewardedAdSTORE, 200, 0},
                          {kStoreSpells, &AdsManager::ShowRewardedAdSTORESpell, 0, 5}};
    for (const Case& c : cases)
        for (double reported : {0.0, 1.0, 200.0, 5000.5}) {
            SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(reported));
            // Every round starts from 300 coins and 2 spells: the coin ad must end at 500 and 2,
            // the spell ad at 300 and 7, for each of the four reported amounts.
            open(300, 2);
            holdLoads();
            FakeRewarded& ad = *ads().lastFor(c.unit);
            ad.finishLoading();
            std::invoke(c.show, *AdsManager::instance);
            ad.open();
            ad.earn("coins", reported);
            frames(1);
            EXPECT_EQ(copy().coinCount, 300 + c.coins);
            EXPECT_EQ(copy().spells, 2 + c.spells);
            EXPECT_EQ(saved().coinCount, 300 + c.coins) << "the store saves at once";
            // One load when the store opens, one when holdLoads creates it again, and one when the
            // ad opens.
            EXPECT_EQ(ads().count(std::string("load rewarded ") + c.unit), 3) << "reloaded on opening";
        }
}

TEST_F(StoreAds, TheWizardAdIsNotAvailableAgainUntilTheStoreIsCreatedAgain) {
    open(0);
    holdLoads();
    FakeRewarded& ad = *ads().lastFor(kVodrom);
    ad.finishLoading();
    AdsManager::instance->ShowRewardedAdVODROM();
    ad.open();
    frames(1);
    // The two loads are those of the two store creations; unlike the coin and spell ads, this one
    // adds none when it opens.
    EXPECT_EQ(ads().count(std::string("load rewarded ") + kVodrom), 2) << "no load on its opening";
    // Asked for again while the used ad is still the latest, so the count of shows must stay at
    // one.
    AdsManager::instance->ShowRewardedAdVODROM();
    EXPECT_EQ(ads().count(std::string("show rewarded ") + kVodrom), 1) << "shown once";
    ad.earn("Vodrom", 1);
    frames(1);
    EXPECT_EQ(DataController::VODROMWIZARDCHECK(), 1);
    EXPECT_EQ(DataController::WIZARDINDEXCHECK(), 7);
    // The third load depends on the store being created anew, so the test has to let the fade
    // finish before it counts.
    runFor(0.7); // the fade back into the store
    EXPECT_EQ(ads().count(std::string("load rewarded ") + kVodrom), 3) << "the new store loads it";
    EXPECT_EQ(label("Vodrom"), "Equip");
}
