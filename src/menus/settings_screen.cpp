/*
 * Shows and hides the settings panel and puts the options, controls and sound switches back to
 * their defaults. While the panel is open, update watches this engine's play manager and closes
 * the panel once the hero's input is no longer held; with no such manager it stays until Close.
 */
#include "menus/settings_screen.hpp"

#include "data/controls_settings.hpp"
#include "data/data_controller.hpp"
#include "data/game_settings.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/button.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(SettingsScreen);

void SettingsScreen::reflect(engine::Reflect<SettingsScreen>& r) {
    r.field("panel", &SettingsScreen::panel)
        .field("soundSwitch", &SettingsScreen::soundSwitch)
        .field("musicSwitch", &SettingsScreen::musicSwitch)
        .method("Open", &SettingsScreen::Open)
        .method("Close", &SettingsScreen::Close)
        .method("ResetToDefaults", &SettingsScreen::ResetToDefaults);
}

// An unset panel counts as closed, so update stops there.
bool SettingsScreen::open() const { return panel && panel->activeSelf(); }

void SettingsScreen::update() {
    if (!open()) return;
    // The instance is static, so comparing engines keeps another engine's manager from closing
    // this panel.
    auto& gpm = GamePlayManager::instance;
    if (gpm && &gpm->engine() == &engine() && !gpm->heroInputHeld()) Close();
}

void SettingsScreen::Open() { panel->setActive(true); }

void SettingsScreen::Close() { panel->setActive(false); }

void SettingsScreen::ResetToDefaults() {
    GameSettings::resetToDefaults();
    GameSettings::apply(engine());
    // The controls are settings too: back to the default table.
    engine::Bindings::shared().restoreDefaults();
    ControlsSettings::save(engine::Bindings::shared(), engine::KeyValueStore::shared());
    // Each flip may save and reload the record: both flags are read first.
    const bool sound = DataController::instance->data->playSound, music = DataController::instance->data->playMusic;
    // A click flips the switch, so only one that is off gets it: with sound off and music on, just
    // the sound switch is clicked.
    if (!sound && soundSwitch) soundSwitch->click();
    if (!music && musicSwitch) musicSwitch->click();
}
