// The built-in ad network on the frame clock: loads, outcomes, the full-screen card and the
// frozen game behind it.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/ads/built_in_ad_network.hpp"
#include "platform/ads/promotion_card.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/replay.hpp"
#include "platform/examples/example_behaviours.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "support/scratch.hpp"

namespace {

using engine::ads::AdReward;
using engine::ads::BuiltInAdConfig;
using engine::ads::BuiltInAdNetwork;
using engine::ads::NetworkThread;

// What a rewarded ad reported, and from which thread.
struct Events {
    // Guards seen and offMainThread: the ad's callbacks write them from another thread while the
    // test reads through take().
    std::mutex mutex;
    std::vector<std::string> seen;
    // Turns false for good at the first event delivered on the thread that built this object. It
    // is also true when nothing was reported, so check it only after an event has been seen.
    bool offMainThread = true;
    std::thread::id main = std::this_thread::get_id();
    void add(std::string e) {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == main) offMainThread = false;
        seen.push_back(std::move(e));
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // Hands over the list and leaves an empty one, so each take() returns just the events
        // since the last.
        return std::exchange(seen, {});
    }
    // The callbacks keep a bare pointer to this object, so it must outlive any event the ad can
    // still report.
    void listen(engine::ads::RewardedAd& ad) {
        ad.onAdLoaded = [this] { add("loaded"); };
        ad.onAdFailedToLoad = [this](const std::string& m) { add("failed to load: " + m); };
        ad.onAdOpening = [this] { add("opening"); };
        ad.onAdFailedToShow = [this](const std::string& m) { add("failed to show: " + m); };
        ad.onUserEarnedReward = [this](const AdReward& r) { add("earned " + r.type); };
        ad.onAdClosed = [this] { add("closed"); };
    }
};
using Seen = std::vector<std::string>;

struct Network {
    testing_support::Scratch scratch;
    std::unique_ptr<engine::Engine> e;
    // A plain view of what owned holds; it is not valid once the destructor has run.
    BuiltInAdNetwork* net = nullptr;
    std::shared_ptr<BuiltInAdNetwork> owned;

    explicit Network(double fillRate = 1.0, std::uint64_t seed = 7) {
        // GameButton's anchors stretch it over the whole canvas and it answers to P, so a click or
        // key that got past an ad would be noticed. Ticker counts the game's updates.
        scratch.write("scenes/Game.json", R"({"objects": [
            {"name": "Ticker", "behaviours": [{"type": "ExampleLogger"}]},
            {"name": "GameCanvas", "behaviours": [{"type": "Canvas"}, {"type": "RectTransform"}],
             "children": [{"name": "GameButton", "behaviours": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 {"type": "Image"}, {"type": "Button", "shortcut": "P"}]}]}]})");
        e = std::make_unique<engine::Engine>(
            engine::AssetPaths({scratch.root(), BRINDLECOVE_BUILD_ASSETS, BRINDLECOVE_SOURCE_ASSETS}));
        BuiltInAdConfig c;
        // A unit outside this list fails with "Invalid ad unit" even at a fill rate of 1.
        c.adUnits = {"unit-a", "unit-b"};
        c.seed = seed;
        c.fillRate = fillRate;
        c.failureMessages = {"No fill", "Network error"};
        // Tests that wait frames(30) after load() rely on this number; change them together.
        c.loadFrames = 30;
        c.reward = {"coins", 10};
        c.promotion = "templates/ads/promotion.json";
        owned = std::make_shared<BuiltInAdNetwork>(*e, c, NetworkThread::Clock::Frames);
        net = owned.get();
        e->loadSceneFileNow("scenes/Game.json");
        frames(1);
    }
    ~Network() {
        // The network was built on a reference to the engine, so this share of it goes before the
        // engine does.
        owned.reset();
        e.reset();
    }
    // Each frame is a sixtieth of a second, so the tests below count seconds as multiples of 60
    // frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            e->runFrame(1.0f / 60.0f);
    }
    // Replay lines for the frames from the next one on ("key P", "click 200 200"), then `n` frames.
    void input(const std::vector<std::string>& lines, int n) {
        std::string text;
        // All the lines get the same frame number, that of the next frame: with frameCount() at
        // 40, "key P" becomes "41 key P".
        for (auto& l : lines)
            text += std::to_string(e->frameCount() + 1) + " " + l + "\n";
        engine::ReplaySource replay(engine::Replay::parse(text));
        e->setInputSource(&replay);
        frames(n);
        // The replay is local to this call, so the engine must let go of its pointer before
        // returning.
        e->setInputSource(nullptr);
    }
    engine::ads::PromotionCard* card() { return e->findObjectOfType<engine::ads::PromotionCard>(); }
    // Follows the card without a null check, so call it only while an ad is on screen.
    std::string countdown() { return card()->countdownText->text; }
    int ticks() { return e->find("Ticker")->getBehaviour<engine::examples::ExampleLogger>()->updates; }
};

} // namespace

TEST(BuiltInAdNetwork, ALoadCompletesAfterItsFramesOnTheNetworksThread) {
    Network n;
    Events ev;
    auto ad = n.net->createRewarded("unit-a");
    ev.listen(*ad);
    ad->load(engine::ads::AdRequest::defaults());
    // One frame short of loadFrames, so the pair of checks pins completion to the 30th frame
    // exactly.
    n.frames(29);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(ev.take().empty());
    n.frames(1);
    EXPECT_TRUE(ad->isLoaded());
    // The event is already there when runFrame returns, though another thread delivered it, so the
    // test needs no waiting.
    EXPECT_EQ(ev.take(), Seen{"loaded"});
    EXPECT_TRUE(ev.offMainThread);
}

TEST(BuiltInAdNetwork, OutcomesFollowTheFillRateAndTheSeedAndUnknownUnitsFail) {
    struct Case {
        double fill;
        const char* unit;
        bool filled;
        // Null means either configured failure message will do, since the seed decides which one
        // comes.
        const char* message;
    };
    const Case cases[] = {{1.0, "unit-a", true, ""},
                          {0.0, "unit-b", false, nullptr},
                          {1.0, "orvandel.unknown", false, "Invalid ad unit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Network n(c.fill);
        Events ev;
        auto ad = n.net->createRewarded(c.unit);
        ev.listen(*ad);
        ad->load(engine::ads::AdRequest::defaults());
        n.frames(30);
        EXPECT_EQ(ad->isLoaded(), c.filled);
        Seen seen = ev.take();
        // Exactly one outcome per load; stopping here also keeps seen[0] below from reading an
        // empty list.
        ASSERT_EQ(seen.size(), 1u);
        if (c.filled)
            EXPECT_EQ(seen[0], "loaded");
        else if (c.message)
            EXPECT_EQ(seen[0], std::string("failed to load: ") + c.message);
        else
            EXPECT_TRUE(seen[0] == "failed to load: No fill" || seen[0] == "failed to load: Network error")
                << seen[0];
    }
    // The same seed gives the same outcomes, load after load.
    auto outcomes = [](std::uint64_t seed) {
        Network n(0.5, seed);
        std::vector<bool> filled;
        std::vector<std::shared_ptr<engine::ads::RewardedAd>> ads;
        // Twelve loads begin on the same frame, so one wait of 30 frames settles them all.
        for (int i = 0; i < 12; ++i) {
            ads.push_back(n.net->createRewarded("unit-a"));
            ads.back()->load(engine::ads::AdRequest::defaults());
        }
        n.frames(30);
        for (auto& a : ads)
            filled.push_back(a->isLoaded());
        return filled;
    };
    EXPECT_EQ(outcomes(3), outcomes(3));
    // Two seeds could agree by chance, about 1 in 4096 for twelve even draws, but with fixed seeds
    // the result repeats from run to run.
    EXPECT_NE(outcomes(3), outcomes(4));
}

TEST(BuiltInAdNetwork, ARewardedAdCoversAFrozenGameAndEarnsOnlyAtTheEndOfItsCountdown) {
    Network n;
    Events ev;
    auto ad = n.net->createRewarded("unit-a");
    ev.listen(*ad);
    ad->load(engine::ads::AdRequest::defaults());
    n.frames(30);
    // Drops "loaded", so that later checks see only what showing the ad reports.
    ev.take();
    const double gameTime = n.e->time();
    const int ticks = n.ticks();
    int gameClicks = 0;
    n.e->find("GameButton")->getBehaviour<engine::Button>()->onClick.addListener([&] { ++gameClicks; });

    ad->show();
    // The game is covered as soon as show() returns, before a frame has run; the "opening" event
    // is looked for a frame later.
    EXPECT_TRUE(n.e->covered());
    EXPECT_FALSE(ad->isLoaded()) << "shown once";
    n.frames(1);
    EXPECT_EQ(ev.take(), Seen{"opening"});
    EXPECT_EQ(n.countdown(), "Reward in 5");
    EXPECT_TRUE(n.card()->closeButton->activeSelf()) << "a rewarded ad can be closed at any time";
    // The game's shortcut, and a click on the game's button under the card.
    n.input({"key P", "click 200 200"}, 4 * 60 + 1);
    // 1 + 241 = 242 frames have run since show(), just over 4 of the 5 seconds, and the text still
    // counts the second in progress.
    EXPECT_EQ(n.countdown(), "Reward in 1");
    EXPECT_TRUE(ev.take().empty());
    n.frames(60);
    EXPECT_EQ(n.countdown(), "Reward earned!");
    // The reward event is checked one frame after the text changes.
    n.frames(1);
    EXPECT_EQ(ev.take(), Seen{"earned coins"});
    EXPECT_EQ(n.e->time(), gameTime) << "no game time passed behind the ad";
    EXPECT_EQ(n.ticks(), ticks) << "nothing of the game ran";
    EXPECT_EQ(gameClicks, 0) << "no input reached the game";

    n.card()->Close();
    n.frames(2);
    EXPECT_EQ(ev.take(), Seen{"closed"});
    EXPECT_FALSE(n.e->covered());
    // Of the two frames since Close(), just one updated the game.
    EXPECT_EQ(n.ticks(), ticks + 1) << "the game goes on where it was";
    ad->show();
    n.frames(1);
    EXPECT_EQ(ev.take(), Seen{"failed to show: The ad is not loaded"});
}

TEST(BuiltInAdNetwork, TheReplayLinesWatchAnAdToItsEndOrCloseItEarly) {
    struct Case {
        const char* line;
        Seen events;
    };
    // The ad is up for only 10 + 3 frames, far short of its countdown, so "ad watch" has to bring
    // the end forward itself, while "ad close" forfeits the reward.
    const Case cases[] = {{"ad watch", {"opening", "earned coins", "closed"}},
                          {"ad close", {"opening", "closed"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Network n;
        Events ev;
        auto ad = n.net->createRewarded("unit-a");
        ev.listen(*ad);
        ad->load(engine::ads::AdRequest::defaults());
        n.frames(30);
        ev.take();
        ad->show();
        n.frames(10);
        n.input({c.line}, 3);
        EXPECT_EQ(ev.take(), c.events);
        EXPECT_FALSE(n.e->covered());
    }
    // Formatting puts the header line first and keeps the events as they were.
    EXPECT_EQ(engine::Replay::parse("5 ad watch\n9 ad close\n").format(),
              "# Brindlecove input recording: <frame> <event> ...\n5 ad watch\n9 ad close\n");
    EXPECT_THROW(engine::Replay::parse("5 ad skip"), std::runtime_error);
}

TEST(BuiltInAdNetwork, AnInterstitialCanBeClosedOnlyAfterItsThreeSeconds) {
    Network n;
    auto ad = n.net->createInterstitial("unit-b");
    ad->load(engine::ads::AdRequest::defaults());
    n.frames(30);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    n.frames(1);
    EXPECT_EQ(n.countdown(), "Close in 3");
    EXPECT_FALSE(n.card()->closeButton->activeSelf());
    n.input({"key Escape"}, 1);
    EXPECT_TRUE(n.e->covered()) << "the close button's key does nothing while it is hidden";
    // With the two frames before, 182 have run, just past three seconds.
    n.frames(3 * 60);
    EXPECT_EQ(n.countdown(), "Close") << "the pill says what the button beside it does";
    EXPECT_TRUE(n.card()->closeButton->activeSelf());
    n.input({"key Escape"}, 2);
    EXPECT_FALSE(n.e->covered());

    auto gone = n.net->createInterstitial("unit-b");
    gone->load(engine::ads::AdRequest::defaults());
    // Destroyed while its load is still pending; the 30 frames that follow would otherwise have
    // completed it.
    gone->destroy();
    n.frames(30);
    EXPECT_FALSE(gone->isLoaded()) << "a destroyed interstitial never loads";
}

TEST(BuiltInAdConfig, TheGamesFileReadsAndABadOneNamesTheFileAndThePlace) {
    auto file =
        nlohmann::json::parse(engine::AssetPaths({BRINDLECOVE_SOURCE_ASSETS}).readText("ads_and_links.json"));
    BuiltInAdConfig c = BuiltInAdConfig::parse(file, "ads_and_links.json");
    // Tied to the shipped file: adding or removing an ad unit there means changing this count.
    EXPECT_EQ(c.adUnits.size(), 5u);
    EXPECT_EQ(c.interstitialClosableAfter, 3.0f);
    // Spoils a single value in an otherwise good file, so the error can only come from this place.
    file["network"]["fillRate"] = 2;
    try {
        BuiltInAdConfig::parse(file, "ads_and_links.json");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message must carry the file's name, the path to the value and what was expected; its
        // wording after "from 0" is left open.
        EXPECT_NE(
            std::string(e.what()).find("ads_and_links.json: /network/fillRate: expected a number from 0"),
            std::string::npos)
            << e.what();
    }
}
