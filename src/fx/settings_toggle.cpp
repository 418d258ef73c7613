/*
 * Keeps three views of the sound and music switches in step: the flag in the data controller's
 * record, the copy in this object and the sprite on the button. The record leads: start copies it
 * into the other two, and each switch flips the record's value, updates the other two from the
 * result and saves. Toogle is separate from the record and slides the buttons between one shared
 * closed height and a height of their own.
 */
#include "fx/settings_toggle.hpp"

#include "data/data_controller.hpp"
#include "fx/switch_sprites.hpp"
#include "platform/tween/tween.hpp"

void SettingsToggle::reflect(engine::Reflect<SettingsToggle>& r) {
    r.field("buttonRating", &SettingsToggle::buttonRating)
        .field("buttonSound", &SettingsToggle::buttonSound)
        .field("buttonMusic", &SettingsToggle::buttonMusic)
        .field("moveRating", &SettingsToggle::moveRating)
        .field("moveSound", &SettingsToggle::moveSound)
        .field("moveMusic", &SettingsToggle::moveMusic)
        .field("defaultPosY", &SettingsToggle::defaultPosY)
        .field("defaultPosX", &SettingsToggle::defaultPosX)
        .field("speed", &SettingsToggle::speed)
        .field("expanded", &SettingsToggle::expanded)
        .field("imageSoundOn", &SettingsToggle::imageSoundOn)
        .field("imageSoundOff", &SettingsToggle::imageSoundOff)
        .field("imageMusicOn", &SettingsToggle::imageMusicOn)
        .field("imageMusicOff", &SettingsToggle::imageMusicOff)
        .field("soundOn", &SettingsToggle::soundOn)
        .field("musicOn", &SettingsToggle::musicOn)
        .method("Toogle", &SettingsToggle::Toogle)
        .method("ToggleSound", &SettingsToggle::ToggleSound)
        .method("ToggleMusic", &SettingsToggle::ToggleMusic);
}

ENGINE_BEHAVIOUR(SettingsToggle);

void SettingsToggle::start() {
    // A scene may carry another value for this registered field; the first press of Toogle has to
    // open the cluster. No button is moved here, so the scene must place them closed.
    expanded = false;
    // Has to come before the record is read, or the switches would show flags from before the
    // refresh.
    DataController::instance->RefreshData();
    const GameData& d = fx::controllerRecord();
    musicOn = d.playMusic;
    fx::showSwitch(buttonMusic->object(), musicOn ? imageMusicOn : imageMusicOff);
    soundOn = d.playSound;
    fx::showSwitch(buttonSound->object(), soundOn ? imageSoundOn : imageSoundOff);
}

// The flag turns at once, not when the moves end; the three moves start together with the
// tweening library's one easing, and a new move on a button replaces the one running.
void SettingsToggle::Toogle() {
    if (expanded) {
        engine::tween::moveY(*buttonRating, defaultPosY, speed);
        engine::tween::moveY(*buttonSound, defaultPosY, speed);
        engine::tween::moveY(*buttonMusic, defaultPosY, speed);
        expanded = false;
    } else {
        engine::tween::moveY(*buttonRating, moveRating, speed);
        engine::tween::moveY(*buttonSound, moveSound, speed);
        engine::tween::moveY(*buttonMusic, moveMusic, speed);
        expanded = true;
    }
}

void SettingsToggle::ToggleSound() {
    GameData& d = fx::controllerRecord();
    // Flips the record's flag, not soundOn, so a copy that has drifted is put right by the next
    // press.
    bool on = !d.playSound;
    soundOn = on;
    fx::showSwitch(buttonSound->object(), on ? imageSoundOn : imageSoundOff);
    // Written after the sprite: a button without an image raises in showSwitch, and the record
    // then stays unchanged and unsaved.
    d.playSound = on;
    DataController::instance->SaveData();
}

// Starts and stops no music: the next level's audio manager reads the flag.
void SettingsToggle::ToggleMusic() {
    GameData& d = fx::controllerRecord();
    bool on = !d.playMusic;
    musicOn = on;
    fx::showSwitch(buttonMusic->object(), on ? imageMusicOn : imageMusicOff);
    d.playMusic = on;
    DataController::instance->SaveData();
}
