/*
 * Checks a cluster of three buttons that slide up and down together and switch the sound and music
 * flags. Most tests build the cluster in code with known heights and sprites; the last one loads
 * it from its template and works it by clicks. A frame has to run before the cluster is used,
 * because the saved flags are read at its start. Moves are then followed by letting time pass,
 * while flags, pictures and the save file are read right after a call.
 */
#include "fx/settings_toggle.hpp"

#include "fx/fx_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"

using namespace world_testing;

namespace {

class Settings : public fx_testing::FxTest {
  protected:
    // Nothing has started when this returns, so a test may still change fields and then has to run
    // a frame. The rects already stand at the closed height, -60.
    SettingsToggle& cluster() {
        auto button = [&](const char* name) {
            SceneObject& b = object(name);
            auto& r = b.addBehaviour<engine::RectTransform>();
            b.addBehaviour<engine::Image>();
            r.anchoredPosition = {40, -60};
            return r.ref<engine::RectTransform>();
        };
        auto& s = object("Settings").addBehaviour<SettingsToggle>();
        s.buttonRating = button("rate");
        s.buttonSound = button("sound");
        s.buttonMusic = button("music");
        // Three different heights, so a button sent to another one's place fails the checks.
        s.moveRating = 120;
        s.moveSound = 240;
        s.moveMusic = 360;
        s.defaultPosY = -60;
        // Works as the length of a move in seconds: the buttons are still under way after 0.25 s
        // and have arrived after 0.55 s.
        s.speed = 0.5f;
        s.imageSoundOn = engine::Sprite::load(e->assets(), "sprites/ui/button_sound_on.svg");
        s.imageSoundOff = engine::Sprite::load(e->assets(), "sprites/ui/button_sound_off.svg");
        s.imageMusicOn = engine::Sprite::load(e->assets(), "sprites/ui/button_music_on.svg");
        s.imageMusicOff = engine::Sprite::load(e->assets(), "sprites/ui/button_music_off.svg");
        return s;
    }
    float y(const engine::Ref<engine::RectTransform>& r) { return r->anchoredPosition.y; }
    const engine::Sprite& shown(const engine::Ref<engine::RectTransform>& r) {
        return r->object().getBehaviour<engine::Image>()->sprite;
    }
};

TEST_F(Settings, StartReloadsTheSaveAndShowsBothFlags) {
    GameData saved;
    saved.playSound = false;
    saved.playMusic = true;
    controller->SaveData(saved);
    record().playSound = true; // the copy in memory is replaced by the file's
    SettingsToggle& s = cluster();
    // Set to true first, so the check after the frame proves that the start resets it.
    s.expanded = true;
    frames(1);
    EXPECT_FALSE(s.expanded);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.musicOn);
    EXPECT_EQ(shown(s.buttonSound), s.imageSoundOff);
    EXPECT_EQ(shown(s.buttonMusic), s.imageMusicOn);
}

TEST_F(Settings, ToogleOpensAndClosesWhateverThePositionsAndTheFlagTurnsAtOnce) {
    SettingsToggle& s = cluster();
    frames(1);
    s.Toogle();
    EXPECT_TRUE(s.expanded);
    EXPECT_FLOAT_EQ(y(s.buttonSound), -60) << "the moves have not started";
    // Half of the 0.5 s move, so the height must lie strictly between -60 and 360.
    seconds(0.25f);
    EXPECT_GT(y(s.buttonMusic), -60);
    EXPECT_LT(y(s.buttonMusic), 360);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(y(s.buttonRating), 120);
    EXPECT_FLOAT_EQ(y(s.buttonSound), 240);
    EXPECT_FLOAT_EQ(y(s.buttonMusic), 360);
    EXPECT_FLOAT_EQ(s.buttonMusic->anchoredPosition.x, 40) << "only the vertical position moves";
    s.Toogle();
    EXPECT_FALSE(s.expanded);
    // A fifth of the closing move. The reopening has to win over what is left of it, or the button
    // would not end at 360.
    seconds(0.1f);
    s.Toogle(); // reopens in mid-move
    EXPECT_TRUE(s.expanded);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(y(s.buttonMusic), 360);
    s.buttonSound->anchoredPosition.y = 999; // moved by something else: the flag decides
    s.Toogle();
    seconds(0.6f);
    EXPECT_FALSE(s.expanded);
    EXPECT_FLOAT_EQ(y(s.buttonSound), -60);
    EXPECT_FLOAT_EQ(y(s.buttonRating), -60);
}

TEST_F(Settings, SwitchesFlipTheFlagShowItAndSaveAtOnceWithoutTouchingTheMusic) {
    record().playSound = true;
    record().playMusic = true;
    controller->SaveData();
    SettingsToggle& s = cluster();
    frames(1);
    s.ToggleSound();
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(shown(s.buttonSound), s.imageSoundOff);
    // No frame runs between the switch and this read, so the file must be written inside the call.
    EXPECT_FALSE(savedRecord().playSound);
    EXPECT_TRUE(savedRecord().playMusic);
    s.ToggleMusic();
    EXPECT_FALSE(s.musicOn);
    EXPECT_EQ(shown(s.buttonMusic), s.imageMusicOff);
    EXPECT_FALSE(savedRecord().playMusic);
    EXPECT_EQ(e->system<engine::AudioSystem>().musicVoices(), 0u);
    s.ToggleMusic();
    EXPECT_TRUE(savedRecord().playMusic);
}

TEST_F(Settings, TheMenusClusterFromItsTemplateOpensAndSwitchesByItsButtons) {
    record().playSound = true;
    record().playMusic = true;
    controller->SaveData();
    SceneObject& canvas = object("Canvas");
    canvas.addBehaviour<engine::Canvas>();
    // Heights, move time and sprites come from the template here, not from cluster().
    SceneObject& cluster = e->instantiate(e->loadTemplate("templates/ui/settings_cluster.json"), &canvas);
    auto* s = cluster.getBehaviour<SettingsToggle>();
    ASSERT_NE(s, nullptr);
    frames(1);
    EXPECT_EQ(shown(s->buttonSound), s->imageSoundOn);
    // A click instead of a direct call to Toogle proves that the template joins the button to the
    // toggle.
    cluster.findChild("SettingsButton")->getBehaviour<engine::Button>()->click();
    EXPECT_TRUE(s->expanded);
    seconds(0.35f);
    // The template sends the rating button higher than the music button, the reverse of cluster().
    EXPECT_FLOAT_EQ(y(s->buttonRating), 390);
    EXPECT_FLOAT_EQ(y(s->buttonMusic), 130);
    cluster.findChild("SoundButton")->getBehaviour<engine::Button>()->click();
    EXPECT_FALSE(savedRecord().playSound);
    EXPECT_EQ(shown(s->buttonSound), s->imageSoundOff);
    cluster.findChild("SettingsButton")->getBehaviour<engine::Button>()->click();
    seconds(0.35f);
    EXPECT_FLOAT_EQ(y(s->buttonSound), 0);
}

} // namespace
