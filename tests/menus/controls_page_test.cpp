// The game's Controls page: press to bind (the cell says the new key), a key another action has
// refused with the reason on the page, Escape keeping the binding, pad cells waiting for a pad
// button, "Restore defaults"; every change in the stored settings at once, and the bindings back
// from them at the next start.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_manager.hpp"
#include "data/controls_settings.hpp"
#include "data/data_controller.hpp"
#include "menus/controls_page.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/text.hpp"
#include "support/recording_ad_network.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

class ControlsPageScene : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        e = std::make_unique<engine::Engine>();
        e->loadProject();
        testing_support::recordAds(*e).autoLoad = true;
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 1);
        e->loadSceneNow("Controls");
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
        engine::Bindings::shared().stopCapture();
        engine::Bindings::shared().restoreDefaults();
        engine::FocusScope::setKeysInUse(false);
    }
    // The text of an object, or of a child of one ("Caption" of the cell "Keys2").
    std::string text(const std::string& name, const std::string& parent = "") const {
        engine::SceneObject* o = parent.empty() ? e->find(name) : e->find(parent);
        if (o && !parent.empty()) o = o->findChild(name);
        return o && o->getBehaviour<engine::Text>() ? o->getBehaviour<engine::Text>()->text : "(none)";
    }
    void click(const std::string& name) {
        e->find(name)->getBehaviour<engine::Button>()->click();
        testing_support::runFrames(*e, 1);
    }
    void press(bool pad, int code) {
        engine::Bindings::shared().offer({pad, code});
        testing_support::runFrames(*e, 1);
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

    testing_support::SaveSandbox sandbox;
    std::unique_ptr<engine::Engine> e;
};

// Rows in the order of the table: run left, run right, jump, cast, pause.
TEST_F(ControlsPageScene, PressToBindRefusesWhatIsTakenAndRestoresTheDefaults) {
    EXPECT_EQ(text("Caption", "Keys2"), "Space, Up, W");
    click("Keys2");
    EXPECT_EQ(text("Message"), "Press a key for Jump (Escape: keep it)");
    EXPECT_TRUE(engine::Bindings::shared().capturing());
    press(false, SDL_SCANCODE_X); // cast's
    EXPECT_EQ(text("Message"), "X is already used for Cast a spell");
    EXPECT_EQ(text("Caption", "Keys2"), "Space, Up, W");
    click("Keys2");
    press(false, SDL_SCANCODE_RETURN);
    EXPECT_EQ(text("Message"), "Return is kept for the menus");
    click("Keys2");
    press(false, SDL_SCANCODE_ESCAPE); // keeps it
    EXPECT_EQ(text("Message"), "");
    EXPECT_FALSE(store().hasKey("Controls Jump key"));
    click("Keys2");
    press(false, SDL_SCANCODE_K);
    EXPECT_EQ(text("Caption", "Keys2"), "K");
    EXPECT_EQ(store().getInt("Controls Jump key"), SDL_SCANCODE_K);

    click("Pad3");
    press(false, SDL_SCANCODE_L); // a key for a pad cell: it waits on
    EXPECT_EQ(text("Message"), "That was a key: press a pad button");
    press(true, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(text("Caption", "Pad3"), "Y");
    EXPECT_EQ(store().getInt("Controls Cast pad"), SDL_CONTROLLER_BUTTON_Y);

    // The next start finds them.
    engine::Bindings fresh = engine::Bindings::shared();
    fresh.restoreDefaults();
    ControlsSettings::restore(fresh, store());
    EXPECT_EQ(fresh.names(*fresh.find("Jump"), false), "K");
    EXPECT_EQ(fresh.names(*fresh.find("Cast"), true), "Y");

    click("RestoreDefaults");
    EXPECT_EQ(text("Message"), "Back to the default controls");
    EXPECT_EQ(text("Caption", "Keys2"), "Space, Up, W");
    EXPECT_EQ(text("Caption", "Pad3"), "X, B");
    EXPECT_FALSE(store().hasKey("Controls Jump key"));
    EXPECT_FALSE(store().hasKey("Controls Cast pad"));
}

} // namespace
