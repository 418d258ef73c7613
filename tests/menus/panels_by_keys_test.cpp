// The menu's own panels by keys, in the game's Menu scene: the back key answers the rating panel
// "Later", asks the quit question and closes it again; on the settings screen the arrows reach a
// slider and move it, and Back closes the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "data/controls_settings.hpp"
#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "menus/setting_controller.hpp"
#include "menus/settings_screen.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/input.hpp"
#include "platform/input/bindings.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/slider.hpp"
#include "support/recording_ad_network.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

// Named keys pressed in the next frame, as the live input gives them.
struct Keys : engine::InputSource {
    std::vector<std::string> next;
    void poll(engine::Input& in, unsigned long long) override {
        for (auto& k : next)
            in.pressKey(k);
        next.clear();
    }
};

class MenuPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        e = std::make_unique<engine::Engine>();
        e->loadProject();
        testing_support::recordAds(*e).autoLoad = true;
        e->setInputSource(&keys);
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 3);
    }
    void TearDown() override {
        e.reset();
        reset();
    }
    static void reset() {
        DataController::instance.reset();
        SceneFader::instance.reset();
        AdsManager::instance.reset();
        engine::FocusScope::setKeysInUse(false);
        engine::Bindings::shared().restoreDefaults();
    }
    void press(std::vector<std::string> k) {
        keys.next = std::move(k);
        testing_support::runFrames(*e, 3); // a panel opened takes a frame to stand still
    }
    bool shown(const std::string& name) const {
        auto* o = e->find(name);
        return o && o->activeInHierarchy();
    }

    testing_support::SaveSandbox sandbox;
    Keys keys;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(MenuPanels, BackAnswersTheTopPanel) {
    e->find("Rating")->getBehaviour<SettingController>()->ShowRateNowPanel();
    testing_support::runFrames(*e, 3);
    ASSERT_TRUE(shown("RateNowPanel"));
    press({"Escape", "Back"});
    EXPECT_FALSE(shown("RateNowPanel"));
    EXPECT_FALSE(shown("QuitQuestion")); // one panel a press

    press({"Back"});
    EXPECT_TRUE(shown("QuitQuestion"));
    press({"Down"}); // shows the mark on "Stay"
    press({"Confirm"});
    EXPECT_FALSE(shown("QuitQuestion"));
    EXPECT_FALSE(e->quitRequested());
}

TEST_F(MenuPanels, SettingsSlidersMoveByTheArrows) {
    e->find("SettingsScreen")->getBehaviour<SettingsScreen>()->Open();
    testing_support::runFrames(*e, 3);
    auto* scope = e->find("SettingsPanel")->getBehaviour<engine::FocusScope>();
    ASSERT_NE(scope, nullptr);
    press({"Down"}); // the mark, on the first of the screen
    engine::Slider* slider = nullptr;
    for (int i = 0; i < 4 && !slider; ++i) {
        slider = dynamic_cast<engine::Slider*>(scope->focused());
        if (!slider) press({"Right"});
    }
    ASSERT_NE(slider, nullptr) << "no slider to the right of the first row's start";
    const float before = slider->normalizedValue();
    press({"Left"});
    EXPECT_NEAR(slider->normalizedValue(), std::max(0.0f, before - 0.1f), 0.02f);
    EXPECT_EQ(scope->focused(), slider); // left and right stay on the slider
    press({"Back"});
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_FALSE(shown("QuitQuestion"));
}

// "Reset to defaults" on the settings screen puts the controls back too.
TEST_F(MenuPanels, SettingsResetRestoresTheControls) {
    auto& bindings = engine::Bindings::shared();
    ASSERT_EQ(bindings.bind("Jump", {false, SDL_SCANCODE_K}).result, engine::Bindings::Result::Bound);
    ControlsSettings::save(bindings, engine::KeyValueStore::shared());
    ASSERT_TRUE(engine::KeyValueStore::shared().hasKey("Controls Jump key"));
    e->find("SettingsScreen")->getBehaviour<SettingsScreen>()->ResetToDefaults();
    EXPECT_TRUE(bindings.find("Jump")->isDefault());
    EXPECT_FALSE(engine::KeyValueStore::shared().hasKey("Controls Jump key"));
}

} // namespace
