// The fader's three fades, its one-per-run rule, and the scene changer's handlers around it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/main_menu_manager.hpp"
#include "menus/scene_changer.hpp"
#include "menus_fixture.hpp"
#include "platform/render/animator.hpp"
#include "platform/os/files.hpp"
#include "play/game_play_manager.hpp"
#include "support/save_sandbox.hpp"

using menus_test::MenusTest;

namespace {

class SceneFaderTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // The changer and the main menu's manager sit on one object, so both are reached by the
        // name "Changer".
        menu(R"({"name": "Changer", "behaviours": [{"type": "SceneChanger"}, {"type": "MainMenuManager"}]})");
        GamePlayManager::isPaused = false;
    }
    void TearDown() override {
        GamePlayManager::isPaused = false;
        MenusTest::TearDown();
    }
    // Looks the changer up anew on each call. A load destroys the scene's objects, so a reference
    // kept from before it would dangle. The current scene must hold a "Changer", or the null
    // result is dereferenced.
    SceneChanger& changer() const { return *e->find("Changer")->getBehaviour<SceneChanger>(); }
};

// One way to start a fade. The waits are in seconds: darkFor runs from the start to the load,
// lightFor from the load until the overlay goes off. The starters capture nothing, which is what
// lets a lambda become a plain function pointer.
struct FadeCase {
    const char* what;
    void (*start)(SceneChanger&);
    const char* target;
    double darkFor, lightFor;
};

TEST_F(SceneFaderTest, EachFadeDarkensLoadsAndLightensWithItsOwnWaits) {
    const FadeCase cases[] = {
        {"LoadScene", [](SceneChanger& c) { c.LoadScene("Game"); }, "Game", 0.5, 0.4},
        {"LoadSceneee", [](SceneChanger& c) { c.LoadSceneee("Game"); }, "Game", 1.0, 1.0},
        {"LoadCurrentScene", [](SceneChanger& c) { c.LoadCurrentScene(); }, "Menu", 1.0, 1.0},
        {"FadeInA", [](SceneChanger&) { SceneFader::instance->FadeInA("World_2"); }, "World_2", 0.5, 0.4},
        {"FadeInAn", [](SceneChanger&) { SceneFader::instance->FadeInAn(0); }, "Menu", 1.0, 1.0},
        {"FadeInAAA", [](SceneChanger&) { SceneFader::instance->FadeInAAA("World_3"); }, "World_3", 1.0, 1.0},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        // The id goes up by one with each load. It is the only sign of a reload where the target
        // is the "Menu" the case is already in, since the name stays the same.
        int sceneId = e->activeScene().id;
        c.start(changer());
        EXPECT_TRUE(overlay().activeSelf());
        EXPECT_TRUE(SceneFader::instance->anim->isPlaying("FadeOut"));
        // The checks sit 0.05 s on either side of each deadline. For LoadScene, with 0.5 and 0.4,
        // they fall at 0.45 (not loaded), 0.55 (loaded), 0.85 (overlay still on) and 0.95 (overlay
        // off, the end being 0.9).
        runFor(c.darkFor - 0.05);
        EXPECT_EQ(e->activeScene().id, sceneId) << "loads only after the first wait";
        runFor(0.1);
        EXPECT_EQ(sceneName(), c.target);
        EXPECT_EQ(e->activeScene().id, sceneId + 1);
        EXPECT_TRUE(overlay().activeSelf());
        EXPECT_TRUE(SceneFader::instance->anim->isPlaying("FadeIn"));
        runFor(c.lightFor - 0.1);
        EXPECT_TRUE(overlay().activeSelf());
        runFor(0.1);
        EXPECT_FALSE(overlay().activeSelf()) << "the overlay goes off at the end";
        // Leaves time for a stray second load to show itself; the longest fade here is over after
        // 2 s.
        runFor(2);
        EXPECT_EQ(e->activeScene().id, sceneId + 1) << "one load per fade";
        // Each case boots afresh. The engine goes first, then the two statics that outlive it; a
        // fader left registered would make the next boot's fader remove itself.
        e.reset();
        DataController::instance.reset();
        SceneFader::instance.reset();
    }
}

TEST_F(SceneFaderTest, LoadCurrentSceneWhilePausedClearsThePauseAtOnceAndReloadsASecondLater) {
    // World_1 has a changer but no fader, so the reload depends on the fader that came along from
    // the menu.
    scene("World_1", R"({"name": "level 1"}, {"name": "Changer", "behaviours": [{"type": "SceneChanger"}]})");
    boot();
    e->loadSceneNow("World_1");
    testing_support::runFrames(*e, 1);
    int sceneId = e->activeScene().id;
    GamePlayManager::isPaused = true;
    changer().LoadCurrentScene();
    EXPECT_FALSE(GamePlayManager::isPaused);
    // 0.95 s and then 1.05 s bracket the one-second wait. The flag was already down before any
    // time had run.
    runFor(0.95);
    EXPECT_EQ(e->activeScene().id, sceneId);
    runFor(0.1);
    EXPECT_EQ(sceneName(), "World_1");
    EXPECT_EQ(e->activeScene().id, sceneId + 1);
}

TEST_F(SceneFaderTest, HandlersClearThePauseButThePlayButtonLeavesItAlone) {
    boot();
    // The unary plus turns each lambda into a function pointer. Without it the three would have
    // three different types and the list could not be deduced.
    for (auto handler : {+[](SceneChanger& c) { c.LoadScene("Game"); }, +[](SceneChanger& c) { c.LoadSceneee("Game"); },
                         +[](SceneChanger& c) { c.LoadCurrentScene(); }}) {
        GamePlayManager::isPaused = true;
        handler(changer());
        EXPECT_FALSE(GamePlayManager::isPaused);
        // Drops the fade the handler has just started, so that fades don't pile up from one
        // handler to the next.
        SceneFader::instance->stopAllSequences();
    }
    GamePlayManager::isPaused = true;
    changer().LoadScenePlayButton();
    EXPECT_TRUE(GamePlayManager::isPaused);
}

TEST_F(SceneFaderTest, NextLevelButtonWithoutAPlayManagerFadesButStopsBeforeClearingThePause) {
    boot();
    GamePlayManager::isPaused = true;
    // The handler starts the fade, then needs the play manager, then clears the pause. It breaks
    // off at the second step, so the fade already under way still loads World_2 after its one
    // second while the flag stays up.
    e->callOperation(changer(), "NextLevelButtonScene", "World_2"); // through the dispatcher, as a click

    EXPECT_TRUE(GamePlayManager::isPaused) << "the missing play manager stops the handler at that step";
    EXPECT_TRUE(overlay().activeSelf());
    GamePlayManager::isPaused = false;
    runFor(1.05);
    EXPECT_EQ(sceneName(), "World_2");
}

TEST_F(SceneFaderTest, ASecondFaderRemovesItselfAndTheFirstCarriesItsFadeAcrossTheLoad) {
    scene("Game", menus_test::faderObject("LateFader") + R"(, {"name": "map"})");
    boot();
    // This pointer is compared after the load, which works because the first fader's object
    // survives the change of scene.
    engine::SceneObject* first = &SceneFader::instance->object();
    changer().LoadScene("Game"); // the changer's own scene goes with the load
    runFor(0.55);
    ASSERT_EQ(sceneName(), "Game");
    // The late fader's removal is looked for one frame after the load has been seen.
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(e->find("LateFader"), nullptr);
    EXPECT_EQ(&SceneFader::instance->object(), first);
    EXPECT_EQ(e->find("Changer"), nullptr);
    EXPECT_TRUE(overlay().activeSelf());
    runFor(0.4);
    EXPECT_FALSE(overlay().activeSelf()) << "the fade started in the old scene ends in the new one";
}

TEST_F(SceneFaderTest, TwoFadesAtOnceBothLoadAndTheFirstToEndTurnsTheOverlayOff) {
    boot();
    int sceneId = e->activeScene().id;
    // The fades run side by side. The first loads at 0.5 s and ends at 0.9 s; the second loads at
    // 1.0 s. At 0.95 s the overlay is therefore off although the second fade hasn't loaded yet,
    // and at 1.05 s the second load has brought the id up by two.
    changer().LoadScene("World_1");   // 0.5 + 0.4
    changer().LoadSceneee("World_2"); // 1 + 1
    runFor(0.55);
    EXPECT_EQ(sceneName(), "World_1");
    runFor(0.4);
    EXPECT_FALSE(overlay().activeSelf());
    runFor(0.1);
    EXPECT_EQ(sceneName(), "World_2");
    EXPECT_EQ(e->activeScene().id, sceneId + 2);
}

TEST_F(SceneFaderTest, MainMenuJumpsWithoutOverlayOrWait) {
    boot();
    auto& manager = *e->find("Changer")->getBehaviour<MainMenuManager>();
    manager.Game();
    EXPECT_FALSE(overlay().activeSelf());
    // The jump is carried out by the next frame, not inside the call.
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(sceneName(), "Game");
    EXPECT_FALSE(overlay().activeSelf());
    // The store scene is not in this build: the jump is a logged fault and the map stays.
    e->loadSceneNow("Menu");
    testing_support::runFrames(*e, 1);
    // The manager is looked up again because the earlier reference belonged to the menu that the
    // jump to Game replaced.
    e->find("Changer")->getBehaviour<MainMenuManager>()->Store();
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(sceneName(), "Menu");
}

// The entries handed to progress() before the click, and the world the play button should then
// open.
struct PlayCase {
    std::initializer_list<std::pair<int, int>> unlocked;
    const char* target;
};

// World n opens through its gate, entry 10 * (n - 1) + 1: 11 for World_2, 21 for World_3, 91 for
// World_10. The highest gate present wins, and with none it is World_1. In the last case 12 and 30
// are no gates, so 11 decides and the answer is World_2.
TEST_F(SceneFaderTest, ThePlayButtonOpensTheFurthestOpenWorld) {
    const PlayCase cases[] = {
        {{}, "World_1"},
        {{{11, 0}, {21, 0}}, "World_3"},
        {{{91, 0}}, "World_10"},
        {{{31, 0}}, "World_4"},                  // a gap does not stop the search
        {{{11, 3}, {12, 0}, {30, 3}}, "World_2"}, // only the gates count
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.target);
        boot();
        progress(c.unlocked);
        int sceneId = e->activeScene().id;
        changer().LoadScenePlayButton();
        // 0.45 s and 0.55 s lie around the half-second wait before the load.
        runFor(0.45);
        EXPECT_EQ(sceneName(), "Menu");
        runFor(0.1);
        EXPECT_EQ(sceneName(), c.target);
        runFor(2);
        EXPECT_EQ(e->activeScene().id, sceneId + 1) << "exactly one fade";
        e.reset();
        DataController::instance.reset();
        SceneFader::instance.reset();
        // The save file goes too, so that what one case unlocks can't reach the next.
        testing_support::removeFile(sandbox.savePath());
    }
}

TEST_F(SceneFaderTest, TheChangerReloadsTheSaveOnStartAndKeepsTheControllersRecord) {
    boot();
    // Records are compared by identity, not by content: a reload gives a new object even when the
    // save holds the same values.
    auto before = DataController::instance->data;
    e->loadSceneNow("Menu"); // a second changer starts in a fresh copy of the scene
    testing_support::runFrames(*e, 1);
    auto& c = changer();
    EXPECT_NE(c.data, before) << "every load makes a new record";
    EXPECT_EQ(c.data, DataController::instance->data);
}

} // namespace
