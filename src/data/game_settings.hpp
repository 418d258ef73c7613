#pragma once
// Every option of the settings screen in one table: its stored key (settings.json), its default
// (the game as it plays with nothing set), its range and its step. A new option is one row here
// and one row on the screen (tools/scenes/settings.py); "Reset to defaults" resets every row.
//
// Values live in the stored settings and are written at once; a value read back is clamped into
// its row's range and step, so a hand-edited file can't ask for what the screen can't show. A run
// may also set its own values (--assist): those are read first and never written.
#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

struct SettingOption {
    std::string_view key;
    int defaultValue;
    int min, max, step;
};

namespace setting {
inline constexpr std::string_view MusicVolume = "MusicVolume";     // percent
inline constexpr std::string_view EffectsVolume = "EffectsVolume"; // percent
inline constexpr std::string_view ScreenShake = "ScreenShake";     // the hurt flash and the view's shake
inline constexpr std::string_view Vibration = "Vibration";         // a pad's rumble, a phone's buzz
inline constexpr std::string_view TouchSize = "TouchControlsSize"; // percent (the page's Settings too)
inline constexpr std::string_view TouchOpacity = "TouchControlsOpacity";
// Assists: the game as it comes has none on.
inline constexpr std::string_view GameSpeed = "AssistGameSpeed"; // percent of normal speed
inline constexpr std::string_view NoHeartLoss = "AssistNoHeartLoss";
inline constexpr std::string_view NoCountdown = "AssistNoCountdown";
inline constexpr std::string_view AirJump = "AssistAirJump"; // one more jump in the air
// The language's id (text/languages.json); 0 follows the system's (data/language_setting.hpp).
inline constexpr std::string_view Language = "Language";
} // namespace setting

class GameSettings {
  public:
    static std::span<const SettingOption> options();
    static const SettingOption* find(std::string_view key);

    // The run's value: its own if it set one, else the stored one, else the default.
    static int get(std::string_view key);
    static bool on(std::string_view key) { return get(key) != 0; }
    // Stores `value` (clamped into the row) at once; an unknown key changes nothing.
    static void set(std::string_view key, int value);
    // Every row back to its default, in one write (a kill finds all of them or none).
    static void resetToDefaults();
    // Counts changes, so what shows or applies a value can tell when to look again.
    static unsigned generation() { return generation_; }

    // A value for this run only (the command line's --assist); not stored.
    static void setForRun(std::string_view key, int value);
    static void clearRunValues();

    // An assist is on: the HUD shows its mark.
    static bool anyAssist();
    // The game's speed as a time scale (1 = normal).
    static float speed() { return static_cast<float>(get(setting::GameSpeed)) / 100.0f; }

    // Puts the values that act on the engine (the two volumes) into effect.
    static void apply(engine::Engine& engine);

    static int clampTo(const SettingOption& option, int value);

  private:
    static inline unsigned generation_ = 0;
};
