// The play manager: countdown, first boot, hearts and game over, pause, completions, stomps and
// kill rewards, and the drowning and countdown mends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "data/game_settings.hpp"
#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "menus/resume_shortcut.hpp"
#include "menus/scene_fader.hpp"
#include "platform/input/rumble.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/shake.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "play/game_play_manager.hpp"
#include "menus/menus_fixture.hpp"
#include "support/play_level.hpp"
#include "support/recording_ad_network.hpp"

using play_test::box;
using play_test::Level;
namespace layers = vocab::layers;

namespace {

// The object and its Image are dereferenced unchecked, so the name must be one the level holds.
// The path tells which icon is showing and is compared with kFull and kEmpty below.
std::string heartSprite(Level& level, const std::string& name) {
    return level.find(name)->getBehaviour<engine::Image>()->sprite.path();
}
constexpr const char* kFull = "sprites/ui/hud_heart_full.svg";
constexpr const char* kEmpty = "sprites/ui/hud_heart_empty.svg";

// Tells where a sliding panel stands: 0 is fully in view for GameOverPanel, while PanelPause rests
// at 1200 when it is out. Like heartSprite, it needs an object that exists and has the component.
float anchoredY(Level& level, const std::string& name) {
    return level.find(name)->getBehaviour<engine::RectTransform>()->anchoredPosition.y;
}

} // namespace

// The fraction separates what is shown from what is counted. 65.5 s reads as "65 x", and ten
// seconds later the 55.5 s left reads as "55 x", so the text is cut down to whole seconds while
// the half second is still played.
TEST(Countdown, StartsAtTheWholeSecondsOfMaxTimeStandsStillWhilePausedAndEndsInGameOver) {
    Level level;
    level.behaviour("GamePlay", "GamePlayManager")["maxTime"] = 65.5;
    level.load();
    EXPECT_EQ(level.text("Timer"), "65 x");
    level.seconds(10);
    EXPECT_EQ(level.text("Timer"), "55 x");

    // The flag is static, so it is set on the class and not on this level's manager. Setting it
    // directly skips the panel and its delay, which the Pause tests cover.
    GamePlayManager::isPaused = true;
    level.frames(1); // the time scale follows from the next frame
    std::string shown = level.text("Timer");
    level.seconds(5);
    EXPECT_EQ(level.text("Timer"), shown);
    EXPECT_EQ(level.engine().timeScale(), 0.0f);
    GamePlayManager::isPaused = false;

    // A score other than zero makes the reset at the game over visible; starting from 0, the later
    // check would pass without any reset.
    level.copy().score = 70;
    // 65.5 s of unpaused play in all: about 55.5 s to go.
    level.seconds(55.0f);
    // About half a second is left here. The text already reads 0 but the run is not over: the end
    // comes when the time itself runs out, not when the shown number reaches 0.
    EXPECT_TRUE(level.gpm().timerOn);
    EXPECT_EQ(level.text("Timer"), "0 x");
    level.seconds(1.0f);
    // The leading space tells the two zeros apart: "0 x" is the last running second, " 0 x" is the
    // text written when the time has run out.
    EXPECT_EQ(level.text("Timer"), " 0 x");
    EXPECT_EQ(level.copy().score, 0);
    EXPECT_FALSE(level.heroObject().activeSelf()) << "the hero died without animation";
    EXPECT_FALSE(level.gpm().timerOn) << "the game over (at once) stopped the countdown";
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 1);
    // Running out of time costs a heart as well, 3 down to 2, although the game over comes
    // whatever the count.
    EXPECT_EQ(level.copy().lives, 2);
}

// Two paths end the same run. The countdown shows its game over at once, and the heart it takes is
// the last one, which brings the ordinary game over restartDelay later. The interstitial count is
// cumulative, so it reads 1 and then 2, and the hearts are refilled to 3 in between.
TEST(Countdown, WithOneHeartLeftTheGameOverRunsTwice) {
    Level level;
    level.save.lives = 1;
    level.behaviour("GamePlay", "GamePlayManager")["maxTime"] = 1.0;
    level.load();
    // 0.1 s past the countdown's end, so the first game over has come and the delayed one has not.
    level.seconds(1.1f);
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 1);
    level.seconds(2.0f); // restartDelay
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 2);
    EXPECT_EQ(level.copy().lives, 3);
}

TEST(Countdown, GameOverStillComesWhenTheHeroIsKnockedOut) {
    Level level;
    level.behaviour("GamePlay", "GamePlayManager")["maxTime"] = 1.0;
    level.load();
    // Switched off directly, with no death played, to show that the countdown's end does not
    // depend on an active hero to reach the game over and clear the score.
    level.heroObject().setActive(false);
    level.seconds(1.2f);
    EXPECT_EQ(level.text("Timer"), " 0 x");
    EXPECT_FALSE(level.gpm().timerOn);
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 1);
    EXPECT_EQ(level.copy().score, 0);
}

// Each field is given a value that a new player must not have, so a field the first-boot reset
// leaves alone shows up. Note the two records: copy() is what the running level works on, saved()
// is what has been stored.
TEST(FirstBoot, ANewPlayerStartsWithThreeHeartsNoCoinsFiveChargesAndTheFlagCleared) {
    Level level;
    level.save.isFirstBoot = true;
    level.save.coinCount = 999;
    level.save.lives = 1;
    level.save.spells = 0;
    level.save.RateNowNumber = 30;
    level.save.vodromUnlocked = true;
    level.load();
    GameData& d = level.copy();
    EXPECT_EQ(d.lives, 3);
    EXPECT_EQ(d.coinCount, 0);
    EXPECT_EQ(d.spells, 5);
    EXPECT_EQ(d.loadCount, 1);
    EXPECT_EQ(d.RateNowNumber, 0);
    EXPECT_FALSE(d.vodromUnlocked);
    EXPECT_FALSE(d.isFirstBoot);
    // The reset lives in the working copy until something saves it; the stored record still
    // carries the flag.
    EXPECT_TRUE(level.saved().isFirstBoot) << "not saved by the start";
    // The texts are written before the initialisation; the spell text follows every frame.
    EXPECT_EQ(level.text("CoinCount"), " x 999");
    EXPECT_EQ(level.text("SpellCount"), " x 5");
    EXPECT_EQ(level.text("Score"), "Score: 0");
    for (auto* h : {"image_Heart_1", "image_Heart_2", "image_Heart_3"})
        EXPECT_EQ(heartSprite(level, h), kFull);
    // Both kinds of ad are requested once during the start, ahead of the moment they are shown.
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("load interstitial"), 1);
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("load rewarded"), 1);
}

// Follows one run from three hearts to none. The first two hits cost a heart and play the hurt
// sound; the third refills the count to 3 in the same step, so from there the icons, the music and
// the delayed game over tell that the run is lost, not the count.
TEST(Hearts, ThreeSpikeHitsInARowEndInGameOverWithAFullRecordSaved) {
    using Sounds = std::vector<std::string>;
    Level level;
    level.add(box("Spikes", "Spikes", layers::Enemy, 30, 0, 1, 0.5, true));
    level.load();
    // Reading the sounds also empties the list, so this drops what the start played and each later
    // check sees the sounds of one hit.
    level.sounds();
    // The hero is moved onto the spikes (a moved body wakes; a sleeping one would not notice).
    auto hit = [&] {
        // Two frames on the spikes let the contact register, and going back to the start ends it.
        // The wait then outlasts the blink, so the next call counts as a new hit.
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(2);
        level.heroObject().transform().setPosition({0, 0, 0});
        level.seconds(0.7f); // past the blink
    };
    hit();
    EXPECT_EQ(level.sounds(), Sounds{"playerHurt"});
    EXPECT_EQ(level.copy().lives, 2);
    EXPECT_EQ(level.saved().lives, 2);
    // The hero keeps its own record beside the manager's. Both have to lose the heart, because the
    // hero's is saved too, some time after its death.
    EXPECT_EQ(level.hero().data->lives, 2);
    EXPECT_EQ(heartSprite(level, "image_Heart_3"), kEmpty);
    hit();
    EXPECT_EQ(level.sounds(), Sounds{"playerHurt"});
    EXPECT_EQ(level.copy().lives, 1);
    EXPECT_EQ(heartSprite(level, "image_Heart_2"), kEmpty);
    EXPECT_TRUE(level.find("Music")->activeSelf());
    hit();
    EXPECT_EQ(level.sounds(), Sounds{"playerDied"}) << "chosen from the refilled count";
    EXPECT_FALSE(level.find("Music")->activeSelf()) << "music off with the last heart";
    EXPECT_EQ(level.copy().lives, 3) << "refilled at once";
    EXPECT_EQ(level.saved().lives, 3);
    for (auto* h : {"image_Heart_1", "image_Heart_2", "image_Heart_3"})
        EXPECT_EQ(heartSprite(level, h), kEmpty);
    EXPECT_FALSE(level.heroObject().activeSelf());
    EXPECT_EQ(level.count("RodweDeath"), 1);
    EXPECT_FALSE(level.find("MobileUI")->activeSelf());
    EXPECT_FALSE(level.find("PauseButton")->activeSelf());
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 0);
    // hit() has already used 0.7 s of the 2 s restartDelay, so 1.3 s remain; the extra 0.1 s steps
    // past the end.
    level.seconds(2.0f - 0.7f + 0.1f);
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 1) << "game over after restartDelay";
    // Long enough for the panel's slide to finish, so that it rests at exactly 0.
    level.seconds(1.1f);
    EXPECT_FLOAT_EQ(anchoredY(level, "GameOverPanel"), 0.0f);
    EXPECT_EQ(level.saved().lives, 3) << "the hero's copy, saved 2 s after its death, holds 3 too";
}

// From 3 the count stays 3, from 2 it becomes 3 without a save, and from 1 it becomes 2 and is
// saved. The score rises by 20 in each case, even when no heart could be added.
TEST(Hearts, APickupAddsAHeartUpToThreeAndSavesOnlyBelowThree) {
    struct Case {
        int before, after;
        // Whether the pickup itself writes the record.
        bool saved;
    };
    for (Case c : {Case{3, 3, false}, Case{2, 3, false}, Case{1, 2, true}}) {
        SCOPED_TRACE(c.before);
        Level level;
        level.save.lives = c.before;
        level.add(box("Heart", "Heart", layers::Pickup, 30, 0, 0.5, 0.5, true));
        level.load();
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(2);
        EXPECT_EQ(level.copy().lives, c.after);
        EXPECT_EQ(level.hero().data->lives, c.after);
        EXPECT_EQ(level.copy().score, 20);
        // Without a save the stored record keeps the old count: starting from 2, the copy holds 3
        // while the store still says 2.
        EXPECT_EQ(level.saved().lives, c.saved ? c.after : c.before);
        EXPECT_EQ(level.sounds(), std::vector<std::string>{"heartPickup"});
        EXPECT_EQ(level.count("sfx_heart_pickup"), 1);
        EXPECT_EQ(level.count("Heart"), 1) << "a trigger heart is left to its own behaviour";
    }
}

// The last argument of box makes this heart solid instead of a trigger. The hearts and score come
// out as for a trigger heart, but here the sound is bookFound and the object is gone afterwards,
// where the trigger heart stays.
TEST(Hearts, ASolidHeartIsTakenByTheHeroWithTheBookSound) {
    Level level;
    level.save.lives = 2;
    level.add(box("Heart", "Heart", layers::Pickup, 30, 0, 0.5, 0.5, false));
    level.load();
    level.heroObject().transform().setPosition({29.7f, 0, 0});
    level.frames(2);
    EXPECT_EQ(level.copy().lives, 3);
    EXPECT_EQ(level.hero().data->lives, 3);
    EXPECT_EQ(level.copy().score, 20);
    EXPECT_EQ(level.sounds(), std::vector<std::string>{"bookFound"});
    EXPECT_EQ(level.count("Heart"), 0);
    EXPECT_EQ(level.count("sfx_heart_pickup"), 1);
}

TEST(Drowning, ShowsNoHeartsButTheNextRunStartsWithThree) {
    Level level;
    // The water lies at the hero's starting place, so the wizard drowns from the start without
    // being moved.
    level.add(box("Water", "Water", layers::Trigger, 0, -0.3, 3, 1, true));
    level.load();
    level.frames(2);
    // The working copy really holds 0 here. It has to be filled up again before the level is left,
    // or the next run would begin with no hearts.
    EXPECT_EQ(level.copy().lives, 0);
    EXPECT_EQ(level.hero().sr->sortingOrder, -10);
    for (auto* h : {"image_Heart_1", "image_Heart_2", "image_Heart_3"})
        EXPECT_EQ(heartSprite(level, h), kEmpty) << "the icons show none left";
    EXPECT_EQ(level.count("sfx_splash"), 1);
    // Just past the 2 s restartDelay, when the game over comes.
    level.seconds(2.1f);
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 1);
    level.engine().loadSceneFileNow("scenes/Level.json"); // leaving the level saves the copy
    EXPECT_EQ(level.saved().lives, 3);
}

// ShowPausePanel starts the slide and leaves the pause itself to a delayed call. HidePausePanel,
// coming two frames later, clears the flag but does not cancel that call, so the game ends up
// paused with the panel out and the pause button back. This pins that behaviour; a level's end
// does cancel the call, as a LevelOver test shows.
TEST(Pause, PressedAndReleasedWithinTheSlideStillPausesAfterwards) {
    Level level;
    level.load();
    level.gpm().ShowPausePanel();
    EXPECT_TRUE(level.find("PanelPause")->activeSelf());
    EXPECT_FALSE(level.find("PauseButton")->activeSelf());
    EXPECT_FALSE(level.find("MobileUI")->activeSelf());
    level.frames(2);
    level.gpm().HidePausePanel();
    EXPECT_FALSE(GamePlayManager::isPaused);
    EXPECT_TRUE(level.find("MobileUI")->activeSelf());
    level.seconds(0.6f);
    EXPECT_TRUE(GamePlayManager::isPaused) << "the delayed SetPause came after the release";
    EXPECT_TRUE(level.find("PauseButton")->activeSelf());
    EXPECT_FLOAT_EQ(anchoredY(level, "PanelPause"), 1200.0f) << "the panel had slid out";
    EXPECT_EQ(level.engine().timeScale(), 0.0f);
    // Clears the pause without touching the panel. The time scale is worked out from the flag each
    // frame, so it is back at 1 one frame later.
    level.gpm().SetNonPause();
    level.frames(1);
    EXPECT_EQ(level.engine().timeScale(), 1.0f);
}

// The count is raised first and then compared: 11, 30 and 100 become 12, 31 and 101 and bring the
// panel. 10, 12 and 101 become 11, 13 and 102, the neighbours that must not.
TEST(Completion, TheRatingPanelComesOnlyAtThe12th31stAnd101stCompletion) {
    for (int before : {10, 11, 12, 30, 100, 101}) {
        SCOPED_TRACE(before);
        Level level;
        level.save.RateNowNumber = before;
        level.load();
        level.gpm().LevelComplete();
        EXPECT_FALSE(level.gpm().timerOn);
        EXPECT_FALSE(level.find("MobileUI")->activeSelf());
        EXPECT_TRUE(level.find("LevelCompleteMenu")->activeSelf());
        EXPECT_EQ(level.saved().RateNowNumber, before + 1);
        // The panel is delayed: still hidden 1.4 s after the completion, decided by 1.6 s.
        // Checking both sides keeps it from appearing early.
        level.seconds(1.4f);
        EXPECT_FALSE(level.find("RatePanel")->activeSelf());
        level.seconds(0.2f);
        const int n = before + 1;
        EXPECT_EQ(level.find("RatePanel")->activeSelf(), n == 12 || n == 31 || n == 101);
    }
}

// Removing the enemy takes until the next frame, so contacts can still arrive for it in this one.
// Clearing the tag at once is what keeps a stomp from also costing a heart.
TEST(Enemies, AStompedEnemyIsUntaggedAtOnceAndAHeroContactAfterItCostsNothing) {
    Level level;
    level.add(box("Wolf", "EnemyWolf", layers::Enemy, 30, 0, 1, 1, true));
    level.load();
    engine::SceneObject& wolf = *level.find("Wolf");
    level.gpm().PlayerStompsEnemy(wolf.ref());
    EXPECT_EQ(wolf.tag, "Untagged");
    EXPECT_EQ(level.copy().score, 50);
    EXPECT_EQ(level.text("Score"), " Score: 50");
    // Same frame: the hero's contact tests ignore it.
    engine::Contact touch;
    // The contact is built by hand and passed to both handlers, which places it in the same frame
    // as the stomp without relying on the physics step.
    touch.other = wolf.ref();
    level.hero().onCollisionEnter(touch);
    level.hero().onTriggerEnter(touch);
    EXPECT_EQ(level.copy().lives, 3);
    EXPECT_TRUE(level.hero().enabled()) << "no knock-out";
    // 50 from the stomp and 50 more from the spell reward make 100. The call works on the wolf
    // although its tag has already been cleared.
    level.gpm().BulletHitEnemyWolf(wolf.ref()); // as if the tag had matched: the reward itself
    EXPECT_EQ(level.copy().score, 100) << "a spell kill scores the same as a stomp";
    EXPECT_EQ(level.count("sfx_enemy_wolf"), 1);
    EXPECT_EQ(level.count("sfx_spell_hit"), 1);
    EXPECT_FLOAT_EQ(level.find("sfx_enemy_wolf")->transform().position().z, 20.0f);
    // The reference to the wolf must not be used past this frame, as the object is removed in it.
    level.frames(1);
    EXPECT_EQ(level.find("Wolf"), nullptr);
}

// Numbers outside the level table (500 and -1) must be ignored without raising an engine fault,
// while 11 is a real entry and does unlock.
TEST(Levels, StarsAndUnlocksOutsideTheTableChangeNothing) {
    Level level;
    level.load();
    level.gpm().SetStarsAwarded(5, 3);
    level.gpm().SetStarsAwarded(5, 1);
    EXPECT_EQ(level.copy().level(5)->starsAwarded, 1) << "a lower count replaces a higher one";
    level.gpm().SetStarsAwarded(500, 3);
    level.gpm().UnlockLevel(-1);
    level.gpm().UnlockLevel(11);
    EXPECT_TRUE(level.copy().level(11)->isUnlocked);
    EXPECT_EQ(level.engine().faultCount(), 0) << level.engine().lastFault();
}

// Index 4 is a real entry and gives Mubu, which shows that the index is used at all; 8 and -1 lie
// outside and give Rodwe.
TEST(Roster, AnEquippedIndexOutsideTheRosterFallsBackToTheFirstWizard) {
    for (int index : {4, 8, -1}) {
        Level level;
        level.wizard = index;
        level.load();
        EXPECT_EQ(level.heroObject().name, index == 4 ? "Mubu" : "Rodwe");
    }
}

namespace {

// Holds the run to the right and presses Jump and Fire1 every other frame while `on`.
struct Mash : engine::InputSource {
    bool on = false;
    // Pressing on even frames and releasing on odd ones makes each press a new one; a button held
    // down would count as a single press. With `on` false the axis is centred and both buttons let
    // go, so nothing stays held after the mashing.
    void poll(engine::Input& in, unsigned long long frame) override {
        in.setAxis("Horizontal", on ? 1.0f : 0.0f);
        for (const char* b : {"Jump", "Fire1"}) {
            if (on && frame % 2 == 0)
                in.pressButton(b);
            else
                in.releaseButton(b);
        }
    }
};

} // namespace

// Covers two stretches: the slide, when the game still runs but the hero must take no input, and
// the pause itself, when presses must be neither acted on nor stored for later.
TEST(Pause, NothingPressedWhileThePauseComesOrStandsReachesTheHeroNorActsOnResume) {
    Level level;
    level.load();
    Mash mash;
    level.engine().setInputSource(&mash);
    level.frames(20); // standing on the ground
    const float ground = level.heroObject().transform().position().y;
    const float x = level.heroObject().transform().position().x;
    const int spells = level.copy().spells;
    level.gpm().ShowPausePanel();
    mash.on = true;
    level.seconds(0.5f); // the panel slides in: the game runs, the hero takes nothing
    EXPECT_FALSE(GamePlayManager::isPaused);
    EXPECT_NEAR(level.heroObject().transform().position().x, x, 0.01f) << "no running during the slide";
    // The slide is over by now and the pause stands, with the mashing still going on, so presses
    // made under a stopped time scale are covered too.
    level.seconds(1.5f);
    ASSERT_TRUE(GamePlayManager::isPaused);
    EXPECT_EQ(level.copy().spells, spells) << "no charge spent while paused";
    EXPECT_EQ(level.hero().data->spells, spells);
    EXPECT_EQ(level.count("SpellRight"), 0);
    // The mashing stops before the resume, so a jump or cast seen afterwards could come only from
    // presses made earlier.
    mash.on = false;
    level.gpm().HidePausePanel();
    float top = ground;
    // The highest point is kept over the 90 frames, because a jump could rise and land again
    // before a single check at the end.
    for (int i = 0; i < 90; ++i) {
        level.frames(1);
        top = std::max(top, level.heroObject().transform().position().y);
    }
    EXPECT_LT(top - ground, 0.05f) << "no jumps piled up to fling the wizard on resume";
    EXPECT_EQ(level.copy().spells, spells);
    EXPECT_EQ(level.engine().faultCount(), 0) << level.engine().lastFault();
    // The engine holds a plain pointer to `mash`, which is declared after the level and so
    // destroyed before it. Unhooking it keeps the engine from holding a dead source while the
    // level is torn down.
    level.engine().setInputSource(nullptr);
}

TEST(Pause, ThePauseKeyResumesOnlyOnceTheGameStandsPaused) {
    Level level;
    level.load();
    // The shortcut is put on the Resume button's object, so the key acts through the same object
    // as a press on the button.
    level.find("Resume")->addBehaviour<ResumeShortcut>();
    struct Key : engine::InputSource {
        unsigned long long at = 0;
        void poll(engine::Input& in, unsigned long long frame) override {
            if (frame == at) in.pressKey("Pause");
        }
    } key;
    level.engine().setInputSource(&key);
    level.gpm().ShowPausePanel();
    // Frames are absolute, so the press is placed relative to the current count. Had it worked
    // during the slide, the pause expected 0.7 s later would not stand.
    key.at = level.engine().frameCount() + 10; // during the slide: nothing
    level.seconds(0.7f);
    EXPECT_TRUE(GamePlayManager::isPaused);
    key.at = level.engine().frameCount() + 2;
    level.frames(4);
    EXPECT_FALSE(GamePlayManager::isPaused) << "the key resumed";
    EXPECT_TRUE(level.find("PauseButton")->activeSelf());
    level.engine().setInputSource(nullptr);
}

// Four ways for a run to end, held to one rule: afterwards the pause button stays hidden, and even
// a direct ShowPausePanel call neither pauses nor brings up the panel. timeRanOut must be true for
// the countdown's end alone.
TEST(LevelOver, PausingDoesNothingOnceTheLevelIsCompleteOrItsGameOverHasCome) {
    struct Case {
        const char* name;
        std::function<void(Level&)> end;
    };
    const Case cases[] = {
        {"complete", [](Level& l) { l.gpm().LevelComplete(); }},
        {"last heart", [](Level& l) { l.gpm().PlayedDied(l.heroObject().ref()); }},
        {"drowned", [](Level& l) { l.gpm().PlayedDrowned(l.heroObject().ref()); }},
        {"time's up", [](Level& l) { l.gpm().timeLeft = 0.01f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        // With one heart the death case spends the last one and reaches a game over; with more it
        // would start the level again.
        level.save.lives = 1;
        level.load();
        c.end(level);
        // 2 s of restartDelay, then the panel's slide. The time's up case needs a frame more for
        // its last 0.01 s.
        level.seconds(3.5f); // past the game over and its slide
        EXPECT_TRUE(level.gpm().runOver());
        EXPECT_FALSE(level.find("PauseButton")->activeSelf()) << "no pause button over a result";
        level.gpm().ShowPausePanel();
        level.seconds(1.0f);
        EXPECT_FALSE(GamePlayManager::isPaused);
        EXPECT_FALSE(level.find("PanelPause")->activeSelf());
        EXPECT_FALSE(level.find("MobileUI")->activeSelf());
        EXPECT_EQ(level.gpm().timeRanOut(), std::string(c.name) == "time's up");
    }
}

// Unlike a release during the slide, the end of the level does cancel the delayed pause. Otherwise
// the time scale would drop to 0 under the result screen.
TEST(LevelOver, APauseOnItsWayWhenTheLevelEndsIsCalledOff) {
    Level level;
    level.load();
    level.gpm().ShowPausePanel();
    level.frames(5);
    level.gpm().LevelComplete();
    level.seconds(1.0f);
    EXPECT_FALSE(GamePlayManager::isPaused) << "the delayed pause came to nothing";
    EXPECT_FLOAT_EQ(anchoredY(level, "PanelPause"), 1200.0f) << "slid back out";
    // Closing the panel normally brings the touch controls back; once the run is over they have to
    // stay hidden.
    level.gpm().HidePausePanel();
    EXPECT_FALSE(level.find("MobileUI")->activeSelf()) << "no touch controls over the result";
}

TEST(Hearts, AFallWithHeartsLeftEndsTheRunAndStartsTheLevelAgainAfterTheRestartDelay) {
    Level level;
    // The restart goes through the scene fader, which the level does not contain by itself, so it
    // is added before loading.
    level.add(nlohmann::json::parse(menus_test::faderObject()));
    level.load();
    level.gpm().PlayedDied(level.heroObject().ref()); // the kill zone's call
    EXPECT_EQ(level.copy().lives, 2);
    EXPECT_EQ(level.saved().lives, 2) << "the heart is saved before the restart";
    EXPECT_TRUE(level.gpm().runOver());
    EXPECT_FALSE(level.gpm().timerOn) << "no countdown over the restart";
    EXPECT_FALSE(level.find("PauseButton")->activeSelf());
    // 1.9 s and then 2.1 s after the death stand on either side of the 2 s restartDelay, so the
    // fade may start neither early nor late.
    level.seconds(1.9f);
    EXPECT_FALSE(SceneFader::instance->fadeCanvas->activeSelf());
    level.seconds(0.2f);
    EXPECT_TRUE(SceneFader::instance->fadeCanvas->activeSelf()) << "restartDelay later the fader darkens";
    EXPECT_EQ(testing_support::recordAds(level.engine()).count("show interstitial"), 0) << "no game over";
}

// Each row loses a run in its own way and names what the player must then see. A row has either a
// game-over line or a restart cause with its hearts text, never both, and the loop at the end
// picks its checks by which one is set.
TEST(HonestDeaths, TheWizardStopsTheHeartsShowWhatIsLeftAndALineSaysWhy) {
    struct Case {
        const char* name;
        int lives;                            // before
        std::function<void(Level&)> setUp;    // the hazard, before load
        // Must return with the run already lost, since the checks follow at once.
        std::function<void(Level&)> lose;     // after load
        int heartsShown;                      // full heart icons once the run is lost
        const char* gameOverLine;             // nullptr: no game over, the level starts again
        const char* restartCause, *restartHearts;
    };
    // The rows hold this helper by reference, so it has to outlive the table. Two frames are
    // enough for the contact to register.
    auto at = [](Level& level, float x) {
        level.heroObject().transform().setPosition({x, 0, 0});
        level.frames(2);
    };
    const Case cases[] = {
        {"water", 3, [](Level& l) { l.add(box("Water", "Water", layers::Trigger, 30, -0.3f, 3, 1, true)); },
         [&](Level& l) { at(l, 30); }, 0, "You fell into the water", nullptr, nullptr},
        {"last heart", 1, [](Level& l) { l.add(box("Spikes", "Spikes", layers::Enemy, 30, 0, 1, 0.5f, true)); },
         [&](Level& l) { at(l, 30); }, 0, "Out of hearts", nullptr, nullptr},
        {"pit with hearts", 3,
         [](Level& l) {
             // The kill zone has no tag of its own; its CarbageController behaviour is what takes
             // the wizard.
             l.add(box("KillZone", "Untagged", layers::Trigger, 30, 0, 3, 1, true,
                       nlohmann::json::array({{{"type", "CarbageController"}}})));
         },
         [&](Level& l) { at(l, 30); }, 2, nullptr, "You fell", "2 hearts left"},
        {"knock-out with hearts", 2,
         [](Level& l) { l.add(box("Wolf", "EnemyWolf", layers::Enemy, 30, 0, 1, 1, true)); },
         [&](Level& l) {
             at(l, 30);
             // Touching the wolf does not cost the heart right away, so the case waits until it
             // has gone: 2 becomes 1, and the text takes the singular.
             l.seconds(1.6f); // knocked out of the level, then the heart goes
         },
         1, nullptr, "Knocked out!", "1 heart left"},
        {"time", 3, [](Level& l) { l.behaviour("GamePlay", "GamePlayManager")["maxTime"] = 1.0; },
         [](Level& l) { l.seconds(1.1f); }, 2, "Time's up!", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.save.lives = c.lives;
        level.add(nlohmann::json::parse(menus_test::faderObject()));
        c.setUp(level);
        level.load();
        c.lose(level);
        // Either sign counts, because the deaths differ: a drowned wizard stays active so that it
        // can be seen sinking, while others are switched off altogether.
        const bool playable = level.heroObject().activeSelf() && level.hero().enabled();
        EXPECT_FALSE(playable) << "the wizard is out of the player's hands at once";
        int full = 0;
        for (auto* h : {"image_Heart_1", "image_Heart_2", "image_Heart_3"})
            full += heartSprite(level, h) == kFull;
        EXPECT_EQ(full, c.heartsShown);
        // The plate belongs to a restart alone; over a game over it must stay hidden.
        EXPECT_EQ(level.find("RestartPlate")->activeSelf(), c.restartCause != nullptr);
        if (c.restartCause) {
            EXPECT_EQ(level.text("Cause"), c.restartCause);
            EXPECT_EQ(level.text("HeartsLeft"), c.restartHearts);
            level.seconds(1.9f);
            EXPECT_TRUE(level.find("RestartPlate")->activeSelf()) << "over the fade";
            EXPECT_NE(anchoredY(level, "GameOverPanel"), 0.0f);
        } else {
            level.seconds(3.2f); // the restart delay and the slide
            EXPECT_FLOAT_EQ(anchoredY(level, "GameOverPanel"), 0.0f);
            EXPECT_EQ(level.text("Hint"), c.gameOverLine);
        }
    }
}

TEST(HonestDeaths, TheDrownedWizardSinksAndTouchesNothingMore) {
    Level level;
    level.add(box("Water", "Water", layers::Trigger, 30, -0.3f, 3, 1, true));
    // The coin lies below the surface, in the path of the sinking wizard, so it would be collected
    // if contacts still counted.
    level.add(box("Coin", "Coins", layers::Pickup, 30, -0.95f, 0.5f, 0.5f, true));
    level.load();
    level.heroObject().transform().setPosition({30, 0, 0});
    level.frames(2);
    const float y = level.heroObject().transform().position().y;
    // The axis is set after the drowning and held for the whole second, so any steering left would
    // move x away from 30.
    level.engine().input().setAxis("Horizontal", 1);
    level.seconds(1.0f);
    engine::Vec3 p = level.heroObject().transform().position();
    EXPECT_NEAR(p.x, 30.0f, 0.01f) << "the run key moves nothing";
    EXPECT_LT(p.y, y - 0.5f) << "it sinks";
    EXPECT_EQ(level.copy().coinCount, level.save.coinCount) << "the coin it sinks through is not taken";
    EXPECT_EQ(level.hero().anim->getInteger("State"), 5) << "in its death pose";
    EXPECT_LT(level.hero().sr->color.a, 1.0f);
}

// A phone (or a browser tab) may be closed while in the background, with no scene end to save:
// going there saves the coins picked up so far and a level the completion opened.
TEST(Background, GoingToTheBackgroundSavesWhatTheLevelHasEarned) {
    Level level;
    level.load();
    level.gpm().UpdateCoinCount();
    level.gpm().UpdateCoinCount();
    level.gpm().UnlockLevel(2);
    // Taken from the working copy, which already counts both pickups. The check after it proves
    // that the store lags behind, so the later match can come only from going to the background.
    int coins = level.copy().coinCount;
    EXPECT_NE(level.saved().coinCount, coins) << "not saved by the pickups themselves";
    struct Away : engine::InputSource {
        unsigned long long at = 0;
        void poll(engine::Input& in, unsigned long long frame) override {
            if (frame == at) in.pressKey("Background");
        }
    } away;
    // The key is due on the next frame; the second frame leaves room for the save to have been
    // made.
    away.at = level.engine().frameCount() + 1;
    level.engine().setInputSource(&away);
    level.frames(2);
    GameData saved = level.saved();
    EXPECT_EQ(saved.coinCount, coins);
    // The table and its entries may each be empty, so all three are checked before the entry is
    // read; index 2 needs at least three entries.
    ASSERT_TRUE(saved.levelData && saved.levelData->size() > 2 && (*saved.levelData)[2]);
    EXPECT_TRUE((*saved.levelData)[2]->isUnlocked);
    level.engine().setInputSource(nullptr);
}

// Counters of an edited save at the 32-bit limits stay there instead of wrapping round to the
// other end (a full wallet turning into a debt, no charges turning into two billion).
TEST(EditedSaves, CountersAtTheLimitsStayThere) {
    // Adding 1 to the largest int, or taking 1 from the smallest, is undefined in C++ and in
    // practice wraps to the other end, so the limits must be tested before the counter is changed.
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::function<void(GameData&)> edit;
        std::function<void(play_test::Level&)> play;
        std::function<int(play_test::Level&)> after;
        int expected;
    };
    const std::vector<Case> cases = {
        {"a coin picked up with a full wallet", [](GameData& d) { d.coinCount = kMost; },
         [](play_test::Level& l) { l.gpm().UpdateCoinCount(); }, [](play_test::Level& l) { return l.copy().coinCount; },
         kMost},
        {"a score past the top", [](GameData&) {},
         [](play_test::Level& l) {
             // The score is set on the working copy after loading, while the other rows edit the
             // save before it.
             l.copy().score = kMost;
             l.gpm().UpdateScore(GamePlayManager::Item::Coin);
         },
         [](play_test::Level& l) { return l.copy().score; }, kMost},
        {"a charge picked up with the most charges", [](GameData& d) { d.spells = kMost; },
         [](play_test::Level& l) {
             // The manager and the hero each count charges, so both are told of the pickup. The
             // row then reads the smaller count, which equals the limit only if neither has
             // wrapped.
             l.gpm().OneMoreSpell();
             l.hero().OneMoreSpellHeroes();
         },
         [](play_test::Level& l) { return std::min(l.copy().spells, l.hero().data->spells); }, kMost},
        {"a cast with the fewest charges", [](GameData& d) { d.spells = kLeast; },
         [](play_test::Level& l) {
             // Here the larger of the two counts is read: a wrapped one would show as about two
             // billion. The expected 0 also shows that a count below zero is brought up to none by
             // the cast.
             l.gpm().CheckSpell();
             l.hero().CheckSpell();
         },
         [](play_test::Level& l) { return std::max(l.copy().spells, l.hero().data->spells); }, 0},
        {"a completion counted past the top", [](GameData& d) { d.RateNowNumber = kMost; },
         [](play_test::Level& l) { l.gpm().LevelComplete(); }, [](play_test::Level& l) { return l.copy().RateNowNumber; },
         kMost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play_test::Level level;
        // On a first boot the start resets coins, charges and the completion count, which would
        // wipe the edits before the test reached them.
        level.save.isFirstBoot = false;
        c.edit(level.save);
        level.load();
        c.play(level);
        EXPECT_EQ(c.after(level), c.expected);
    }
}

// The four rows cover each mix of the two settings, so that one switch cannot be seen to act
// through the other: the shake setting governs both the view's shake and the hurt flash, vibration
// the rumble.
TEST(Feel, AHitShakesFlashesAndBuzzesAsTheSettingsSay) {
    struct Case {
        int shake, vibration;
    };
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE("shake " + std::to_string(c.shake) + ", vibration " + std::to_string(c.vibration));
        // Set before the level exists, so that whatever reads them during loading already sees
        // this row's values.
        GameSettings::setForRun(setting::ScreenShake, c.shake);
        GameSettings::setForRun(setting::Vibration, c.vibration);
        Level level;
        level.add(box("Spikes", "Spikes", layers::Enemy, 30, 0, 1, 0.5, true));
        level.load();
        // The request count runs on across levels, so the hit is judged by the difference: 1 with
        // vibration on, 0 with it off.
        const unsigned long buzzes = engine::rumble::requests();
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(3);
        // Proves that the hit landed; without it the rows that expect no effect would pass for a
        // hit that never happened.
        ASSERT_EQ(level.copy().lives, 2);
        auto* camera = engine::Camera::mainOf(level.engine());
        ASSERT_NE(camera, nullptr);
        auto* shake = camera->object().getBehaviour<engine::Shake>();
        // The camera may have no Shake behaviour when none was started, and that counts as not
        // shaking.
        EXPECT_EQ(shake && shake->shaking(), c.shake == 1) << "the view's shake";
        EXPECT_EQ(level.heroObject().getBehaviour<engine::SpriteRenderer>()->flash.a > 0, c.shake == 1)
            << "the hurt flash";
        EXPECT_EQ(engine::rumble::requests() - buzzes, c.vibration == 1 ? 1u : 0u);
        // The run values are shared beyond this level, so they are cleared before the next row or
        // test.
        GameSettings::clearRunValues();
    }
}
