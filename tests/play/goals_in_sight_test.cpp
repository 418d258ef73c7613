// What a level asks for, in sight: the card a level starts with (its name, each star's score, the
// coins and secrets to find; gone after two seconds or at the first press) and the countdown's
// last ten seconds (red, pulsing, a tick a second). The game's own level shell, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/vocabulary.hpp"
#include "menus/scene_fader.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"
#include "play/countdown_alarm.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_card.hpp"
#include "play/level_complete_controller.hpp"
#include "support/recording_ad_network.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"
#include "world/secret_area.hpp"

namespace {

// These instances are static and outlive an engine, so load clears them before building a new one
// and TearDown clears them again once the engine is gone. Without that, a second load in the same
// test would start with the previous level's manager.
void reset() {
    DataController::instance.reset();
    SceneFader::instance.reset();
    AdsManager::instance.reset();
    GamePlayManager::instance.reset();
}

// Presses one thing in one frame.
struct PressOnce : engine::InputSource {
    // Called on the single frame whose number equals `at`. On the other frames poll puts the
    // horizontal axis back to 0, so a run press lasts one frame instead of being held.
    std::function<void(engine::Input&)> press;
    unsigned long long at = 0;
    void poll(engine::Input& in, unsigned long long frame) override {
        if (frame == at) press(in);
        else in.setAxis("Horizontal", 0);
    }
};

class GoalsInSight : public ::testing::Test {
  protected:
    // Goes through scene 0 and one frame of it before the level. A level missing from the build
    // list has a negative index and is loaded by its file path instead. The last two frames
    // already count towards the card's two seconds.
    void load(const std::string& level) {
        reset();
        e = std::make_unique<engine::Engine>();
        e->loadProject();
        testing_support::recordAds(*e);
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 1);
        if (e->project().buildIndexOf(level) >= 0)
            e->loadSceneNow(level);
        else
            e->loadSceneFileNow(level); // the graybox: a map outside the build
        testing_support::runFrames(*e, 2);
    }
    void TearDown() override {
        e.reset();
        reset();
    }
    // Skips objects of that name without a Text. When none is left, the returned "(no CardTitle)"
    // makes the failed comparison say which object was missing.
    std::string text(const std::string& name) {
        for (engine::SceneObject* o : e->allObjects())
            if (o->name == name)
                if (auto* t = o->getBehaviour<engine::Text>()) return t->text;
        return "(no " + name + ")";
    }
    // Needs a loaded level that has a LevelCard, as the search result is used unchecked.
    bool cardShown() { return e->findObjectOfType<LevelCard>()->showing(); }
    // Counts from the engine's creation, so the totals in a test add up. The stem leaves folder
    // and extension out of the match.
    int ticks() {
        int n = 0;
        for (auto& fx : e->system<engine::AudioSystem>().silent().effects)
            n += std::filesystem::path(fx.clip).stem() == "countdownTick";
        return n;
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so a
    // product just under a whole number doesn't lose one: 0.55 gives 33.
    void seconds(float s) { testing_support::runFrames(*e, static_cast<int>(s * 60 + 0.5f)); }
    testing_support::SaveSandbox sandbox;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(GoalsInSight, TheCardTellsTheLevelsNameStarsCoinsAndSecretsThenGoesAfterTwoSeconds) {
    struct Case {
        const char* level;
        const char* title;
    };
    for (Case c : {Case{"World_1", "World 1"}, Case{"levels/Graybox.tmj", "Graybox"}}) {
        SCOPED_TRACE(c.level);
        load(c.level);
        ASSERT_TRUE(cardShown());
        EXPECT_EQ(text("CardTitle"), c.title);
        // The expected scores come from the level's own completion screen, so changing a level's
        // star scores doesn't break this test.
        auto* screen =
            GamePlayManager::instance->ui.levelCompleteMenu->getBehaviourInChildren<LevelCompleteController>(true);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text("CardScore1"), std::to_string(screen->ScoreForOneStars));
        EXPECT_EQ(text("CardScore2"), std::to_string(screen->ScoreForTwoStars));
        EXPECT_EQ(text("CardScore3"), std::to_string(screen->ScoreForThreeStars));
        const int coins = static_cast<int>(e->findObjectsWithTag(vocab::tags::Coins).size());
        const int secrets = SecretArea::tally(*e).total;
        // With no secrets the line ends after the coins; one secret takes the singular.
        std::string line = std::to_string(coins) + " coins to find";
        if (secrets == 1) line += ", 1 secret";
        if (secrets > 1) line += ", " + std::to_string(secrets) + " secrets";
        EXPECT_EQ(text("CardCoins"), line);
        if (std::string(c.level) == "levels/Graybox.tmj") {
            EXPECT_EQ(secrets, 1) << "the graybox has its one secret";
        }
        // 108 frames on top of load's 2 make about 1.83 s; the next 18 bring it to about 2.13 s,
        // just past the limit.
        seconds(1.8f);
        EXPECT_TRUE(cardShown());
        seconds(0.3f);
        EXPECT_FALSE(cardShown()) << "two seconds";
    }
}

TEST_F(GoalsInSight, TheFirstPressTakesTheCardAwayButTheWindowsOwnEventsDoNot) {
    using Press = std::function<void(engine::Input&)>;
    struct Case {
        const char* name;
        Press press;
        bool takesIt;
    };
    const Case cases[] = {
        {"run", [](engine::Input& in) { in.setAxis("Horizontal", -1); }, true},
        {"jump", [](engine::Input& in) { in.pressButton("Jump"); }, true},
        {"pause key", [](engine::Input& in) { in.pressKey("Pause"); }, true},
        {"touch", [](engine::Input& in) { in.addPointer({engine::PointerEvent::Kind::Down, {900, 500}, 1}); }, true},
        {"focus", [](engine::Input& in) { in.pressKey("FocusGained"); }, false},
        {"screenshot key", [](engine::Input& in) { in.pressKey("F12"); }, false},
    };
    // Each case loads afresh, so a card dismissed by one press can't affect the next. Only a few
    // frames pass, far short of two seconds, so a vanished card is due to the press.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("World_1");
        PressOnce source;
        source.press = c.press;
        source.at = e->frameCount() + 1;
        e->setInputSource(&source);
        testing_support::runFrames(*e, 2);
        EXPECT_EQ(cardShown(), !c.takesIt);
        // The source is local to this pass of the loop, so the engine must let go of it before it
        // is destroyed.
        e->setInputSource(nullptr);
    }
}

TEST_F(GoalsInSight, TheLastTenSecondsOfTheCountdownAreRedPulseAndTickOnceASecond) {
    load("World_1");
    GamePlayManager& gpm = *GamePlayManager::instance;
    auto& alarm = *e->findObjectOfType<CountdownAlarm>();
    auto& timer = *gpm.ui.textTimer;
    const engine::Color calm = timer.color;
    // Two seconds on, 10.5 s are left, still short of the alarm.
    gpm.timeLeft = 12.5f;
    seconds(2.0f);
    EXPECT_FALSE(alarm.alarmed());
    EXPECT_EQ(timer.color, calm) << "11 seconds left look as ever";
    EXPECT_EQ(ticks(), 0);
    seconds(0.55f); // 9.95 s left: the tenth second from the end is under way
    EXPECT_TRUE(alarm.alarmed());
    EXPECT_EQ(timer.color, alarm.alarmColor);
    EXPECT_EQ(ticks(), 1) << "one tick as the last ten seconds begin";
    EXPECT_GT(timer.transform().localScale().x, 1.05f) << "bigger as the second begins";
    // 9.45 s left, still within the same second, so the pulse has to end before the next tick.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(timer.transform().localScale().x, 1.0f) << "back to its size within the second";
    // 6.45 s left: ticks came on reaching 10, 9, 8 and 7.
    seconds(3.0f);
    EXPECT_EQ(ticks(), 4) << "one a second";
    // Longer than the 6.45 s left, so the run goes past zero. The ticks at 6 down to 1 make ten,
    // and reaching zero adds none.
    seconds(7.0f); // the countdown runs out
    EXPECT_EQ(ticks(), 10) << "the ten seconds ticked, no more";
    EXPECT_TRUE(gpm.timeRanOut());
    EXPECT_EQ(timer.color, alarm.alarmColor) << "\" 0 x\" stays red";
}

} // namespace
