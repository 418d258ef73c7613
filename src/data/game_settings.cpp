/*
 * Answers option reads from two layers: values set for this run, held in a map in memory, and
 * values in the shared key-value store. A read takes the run's value first, then the stored one,
 * then the row's default. Values are fitted to their row by clampTo on the way in, and stored ones
 * again on the way out. Changes raise a generation counter that callers can poll; set does not
 * call apply, so a new volume reaches the audio system when apply next runs.
 */
#include "data/game_settings.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/storage/key_value_store.hpp"

namespace {

// key, default, min, max, step
constexpr std::array kOptions{
    SettingOption{setting::MusicVolume, 100, 0, 100, 5},
    SettingOption{setting::EffectsVolume, 100, 0, 100, 5},
    SettingOption{setting::ScreenShake, 1, 0, 1, 1},
    SettingOption{setting::Vibration, 0, 0, 1, 1},
    SettingOption{setting::TouchSize, 100, 60, 140, 10},
    SettingOption{setting::TouchOpacity, 100, 20, 100, 10},
    SettingOption{setting::GameSpeed, 100, 60, 100, 10},
    SettingOption{setting::NoHeartLoss, 0, 0, 1, 1},
    SettingOption{setting::NoCountdown, 0, 0, 1, 1},
    SettingOption{setting::AirJump, 0, 0, 1, 1},
    SettingOption{setting::Language, 0, 0, 255, 1},
};

// Each key here needs a row in kOptions: anyAssist uses the result of find without a null check.
constexpr std::array kAssists{setting::GameSpeed, setting::NoHeartLoss, setting::NoCountdown, setting::AirJump};

std::map<std::string, int, std::less<>>& runValues() {
    static std::map<std::string, int, std::less<>> values;
    return values;
}

} // namespace

std::span<const SettingOption> GameSettings::options() { return kOptions; }

const SettingOption* GameSettings::find(std::string_view key) {
    for (const SettingOption& o : kOptions)
        if (o.key == key) return &o;
    return nullptr;
}

// Clamping first keeps the division on non-negative numbers, so adding half a step rounds to the
// nearest one: with range 60 to 140 and step 10, 87 gives (27 + 5) / 10 = 3 steps, so 90.
int GameSettings::clampTo(const SettingOption& o, int value) {
    value = std::clamp(value, o.min, o.max);
    const int steps = (value - o.min + o.step / 2) / o.step;
    return std::min(o.min + steps * o.step, o.max);
}

int GameSettings::get(std::string_view key) {
    const SettingOption* o = find(key);
    if (!o) return 0;
    auto& run = runValues();
    // Run values were fitted to their row by setForRun, so they are returned as they are.
    if (auto it = run.find(key); it != run.end()) return it->second;
    return clampTo(*o, engine::KeyValueStore::shared().getInt(std::string(key), o->defaultValue));
}

void GameSettings::set(std::string_view key, int value) {
    const SettingOption* o = find(key);
    if (!o) return;
    engine::KeyValueStore::shared().setInt(std::string(key), clampTo(*o, value));
    runValues().erase(std::string(key)); // the player's choice now stands for this run too
    ++generation_;
}

void GameSettings::resetToDefaults() {
    std::vector<std::pair<std::string, int>> values;
    for (const SettingOption& o : kOptions) values.emplace_back(std::string(o.key), o.defaultValue);
    engine::KeyValueStore::shared().setInts(values);
    runValues().clear();
    ++generation_;
}

void GameSettings::setForRun(std::string_view key, int value) {
    if (const SettingOption* o = find(key)) runValues()[std::string(key)] = clampTo(*o, value);
    ++generation_;
}

void GameSettings::clearRunValues() {
    runValues().clear();
    ++generation_;
}

bool GameSettings::anyAssist() {
    // Compared with the default, not with 0, because game speed is off at 100.
    for (std::string_view key : kAssists)
        if (get(key) != find(key)->defaultValue) return true;
    return false;
}

void GameSettings::apply(engine::Engine& engine) {
    auto& audio = engine.system<engine::AudioSystem>();
    audio.setEffectsVolume(static_cast<float>(get(setting::EffectsVolume)) / 100.0f);
    audio.setMusicVolume(static_cast<float>(get(setting::MusicVolume)) / 100.0f);
}
