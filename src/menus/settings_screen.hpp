#pragma once
// The settings screen, opened from the main menu and from a level's pause panel: its rows
// (SettingRow) store each change at once; "Reset to defaults" puts every option of the settings
// table back, and the two sound switches on. In a level it closes when the pause ends (the pause
// key resumes from under it).
//
// JSON: {"type": "SettingsScreen", "panel": "#settingsPanel", "soundSwitch": "#setSound",
//        "musicSwitch": "#setMusic"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Button;
}

class SettingsScreen : public engine::Behaviour {
  public:
    engine::ObjectRef panel;
    // The screen's sound switches: their buttons call whatever this scene flips the switches with.
    engine::Ref<engine::Button> soundSwitch;
    engine::Ref<engine::Button> musicSwitch;

    void update() override;
    void Open();
    void Close();
    void ResetToDefaults();
    bool open() const;
    static void reflect(engine::Reflect<SettingsScreen>& r);
};
