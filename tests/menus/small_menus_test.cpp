// The small menu behaviours: loading panel, save reload and save buttons, the sound and pause
// forwarders, and the focus-loss pause.
#include <gtest/gtest.h>

#include "data/data_controller.hpp"
#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "menus/loading_controller.hpp"
#include "menus/menu_music.hpp"
#include "menus/pause_shortcut.hpp"
#include "menus_fixture.hpp"
#include "platform/os/files.hpp"
#include "platform/ui/button.hpp"
#include "support/save_sandbox.hpp"

using menus_test::MenusTest;

namespace {

class SmallMenusTest : public MenusTest {
protected:
    void TearDown() override {
        // This static is cleared along with the rest, or the controller registered here would
        // still hold the place in the next test.
        LoadingController::instance.reset();
        MenusTest::TearDown();
    }
};

TEST_F(SmallMenusTest, TheFirstLoadingControllerStaysRegisteredAndShowsItsPanel) {
    LoadingController::instance.reset();
    // Both panels start inactive, and each controller points at its own by id. Which panel comes
    // on therefore tells which controller answered.
    menu(R"({"name": "PanelA", "id": "a", "active": false}, {"name": "PanelB", "id": "b", "active": false},
            {"name": "LoadingA", "behaviours": [{"type": "LoadingController", "panelLoading": "#a"}]},
            {"name": "LoadingB", "behaviours": [{"type": "LoadingController", "panelLoading": "#b"}]})");
    boot();
    ASSERT_TRUE(LoadingController::instance);
    EXPECT_EQ(&LoadingController::instance->object(), e->find("LoadingA"));
    EXPECT_NE(e->find("LoadingB"), nullptr) << "a later one is not removed";
    LoadingController::instance->ShowLoading();
    // The lookup passes over inactive objects, so finding PanelA means it was switched on, and not
    // finding PanelB means it was left off.
    EXPECT_NE(e->find("PanelA"), nullptr);
    EXPECT_EQ(e->find("PanelB"), nullptr);
}

TEST_F(SmallMenusTest, RefreshDataReloadsOnStartAndTheSaveButtonWritesTheControllersRecord) {
    menu(R"({"name": "Save", "behaviours": [{"type": "ButtonSaveController"}]})");
    scene("Game", R"({"name": "Refresh", "behaviours": [{"type": "RefreshData"}]})");
    boot();
    DataController::instance->data->coinCount = 1234;
    // The save goes through the dispatcher, as a click would. The file is then decoded directly
    // rather than through the controller, so 1234 is known to be on disk and not just in memory.
    e->callOperation(*e->find("Save")->behaviours()[0], "SaveData");
    auto bytes = testing_support::readFile(sandbox.savePath());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(nrbf::readGameData(*bytes).coinCount, 1234);

    DataController::instance->data->coinCount = 1; // not saved
    // Holds on to the old record to show that the reload replaces it. The count goes from 1 back
    // to 1234, so the values come from the file and the unsaved change is lost.
    auto before = DataController::instance->data;
    e->loadSceneNow("Game");
    testing_support::runFrames(*e, 1);
    EXPECT_NE(DataController::instance->data, before);
    EXPECT_EQ(DataController::instance->data->coinCount, 1234);
}

TEST_F(SmallMenusTest, LosingFocusOrGoingToTheBackgroundClicksThePauseButton) {
    // The button has a click target from the scene, and the test adds its own listener beside it
    // to count clicks. The shortcut on the same object names just two of the keys tried below.
    menu(R"({"name": "Counter", "id": "counter", "behaviours": [{"type": "ButtonSaveController"}]},
            {"name": "PauseButton", "behaviours": [
              {"type": "Button", "onClick": [{"target": "#counter", "behaviour": "ButtonSaveController", "operation": "SaveData"}]},
              {"type": "PauseShortcut", "keys": ["FocusLost", "Background"]}]})");
    boot();
    int clicks = 0;
    e->find("PauseButton")->getBehaviour<engine::Button>()->onClick.addListener([&] { ++clicks; });
    // Presses the queued keys at the next poll and then empties the queue, so a key counts for one
    // frame and can't click again in a later one.
    struct Keys : engine::InputSource {
        std::vector<std::string> next;
        void poll(engine::Input& in, unsigned long long) override {
            for (auto& k : next) in.pressKey(k);
            next.clear();
        }
    } keys;
    // The engine keeps a pointer to this local and outlives the test body, so the source is taken
    // out again at the end.
    e->setInputSource(&keys);
    // Five keys, one a frame: FocusLost and Background click, while the two return events and F3
    // don't, which makes two clicks.
    for (const char* k : {"FocusLost", "Background", "FocusGained", "Foreground", "F3"}) {
        keys.next = {k};
        testing_support::runFrames(*e, 1);
    }
    EXPECT_EQ(clicks, 2);
    e->find("PauseButton")->setActive(false); // the panel is up: the button is hidden
    // The same key that clicked before now leaves the count at two, because the button's object is
    // inactive.
    keys.next = {"FocusLost"};
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(clicks, 2);
    e->setInputSource(nullptr);
}

TEST_F(SmallMenusTest, TheMenuTuneFollowsTheSavedMusicSwitch) {
    menu(R"({"name": "Tune", "id": "tune", "active": false},
            {"name": "MenuMusic", "behaviours": [{"type": "MenuMusic", "music": "#tune"}]})");
    boot();
    auto& music = *e->find("MenuMusic")->getBehaviour<MenuMusic>();
    // The tune is inactive in the scene file, so if the saved switch is on, it was the start of
    // MenuMusic that turned it on.
    EXPECT_EQ(music.music->activeSelf(), DataController::instance->data->playMusic);
    // Off, on and off again covers a change in both directions, whatever the save began with.
    for (bool on : {false, true, false}) {
        DataController::instance->data->playMusic = on; // as the settings cluster's switch leaves it
        music.Follow();
        EXPECT_EQ(music.music->activeSelf(), on);
    }
}

} // namespace
