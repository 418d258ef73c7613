// The settings screen played as a whole process: clicks on the menu's screen, the stored settings
// they leave, and what the next start shows and plays with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/key_value_store.hpp"
#include "support/command.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

// View units of a 16:9 screen (the 1280 x 720 canvas at 1.5).
constexpr const char* kOpen = "1635 97";          // the menu's settings button, top right
constexpr const char* kMusicAt30 = "640 315";     // 30 % along the music slider
constexpr const char* kVibration = "750 630";     // its switch
constexpr const char* kNoHeartLoss = "1620 420";  // the first assist's switch
constexpr const char* kReset = "705 952";
constexpr const char* kGear = "1785 945";         // the menu's settings cluster
constexpr const char* kClusterSound = "1785 585"; // its effects switch, once open

std::string click(int frame, const char* at) { return std::to_string(frame) + " click " + at + "\n"; }

nlohmann::json run(const std::string& dataDir, const std::string& input, int frames, const std::string& more = "") {
    testing_support::Scratch scratch;
    scratch.write("clicks.input", input);
    return nlohmann::json::parse(testing_support::gameReport(
        "--headless --input " + scratch.root() + "/clicks.input --frames " + std::to_string(frames) + " " + more,
        dataDir, false));
}

// The first behaviour of `type` on the object named `name` anywhere in a --report-fields dump.
nlohmann::json fieldsOf(const nlohmann::json& tree, const std::string& name, const std::string& type) {
    if (tree.is_object()) {
        if (tree.value("name", "") == name && tree.contains("behaviours"))
            for (const auto& b : tree["behaviours"])
                if (b.value("type", "") == type) return b;
        for (const auto& [k, v] : tree.items())
            if (auto found = fieldsOf(v, name, type); !found.is_null()) return found;
    } else if (tree.is_array()) {
        for (const auto& v : tree)
            if (auto found = fieldsOf(v, name, type); !found.is_null()) return found;
    }
    return nullptr;
}

std::string sprite(const nlohmann::json& report, const std::string& name) {
    auto image = fieldsOf(report, name, "Image");
    return image.is_null() || image["sprite"].is_null() ? "" : image["sprite"].get<std::string>();
}

TEST(SettingsScreen, EachChoiceIsStoredAtOnceAndTheNextStartShowsAndPlaysIt) {
    testing_support::SaveSandbox save;
    run(save.dataDir, click(20, kOpen) + click(40, kVibration) + click(50, kNoHeartLoss) + click(60, kMusicAt30),
        80);
    {
        engine::KeyValueStore stored(save.dataDir + "/settings.json");
        EXPECT_EQ(stored.getInt("MusicVolume", -1), 30);
        EXPECT_EQ(stored.getInt("Vibration", -1), 1);
        EXPECT_EQ(stored.getInt("AssistNoHeartLoss", -1), 1);
        EXPECT_FALSE(stored.hasKey("EffectsVolume")) << "only what was changed is written";
    }
    // A new process: the screen shows what was chosen.
    auto shown = run(save.dataDir, click(20, kOpen), 40, "--report-fields");
    EXPECT_EQ(fieldsOf(shown, "Slider_setMusicVolume", "Slider")["value"], 30.0);
    EXPECT_EQ(fieldsOf(shown, "Value_MusicVolume", "Text")["text"], "30 %");
    EXPECT_EQ(sprite(shown, "Switch_Vibration"), "sprites/ui/switch_on.svg");
    EXPECT_EQ(sprite(shown, "Switch_AssistNoHeartLoss"), "sprites/ui/switch_on.svg");
    EXPECT_EQ(sprite(shown, "Switch_ScreenShake"), "sprites/ui/switch_on.svg") << "untouched: its default";
    EXPECT_EQ(sprite(shown, "Switch_AssistAirJump"), "sprites/ui/switch_off.svg");
    // And a level plays with it: holding right across the graybox's spikes and into its water
    // costs nothing, the water puts the wizard back on the bank.
    testing_support::Scratch scratch;
    scratch.write("right.input", "1 axis Horizontal 1\n");
    auto play = nlohmann::json::parse(testing_support::gameReport(
        "--headless --start-at levels/Graybox.tmj --input " + scratch.root() + "/right.input --frames 700",
        save.dataDir, false))["play"];
    EXPECT_EQ(play["loss"], "");
    EXPECT_EQ(play["data"]["lives"], 3);
    EXPECT_EQ(play["hero"]["playable"], true);
}

TEST(SettingsScreen, ResetPutsEveryOptionBackAndTheSoundSwitchesShowWhatTheMenusShow) {
    testing_support::SaveSandbox save;
    // The cluster's effects switch off, then the screen: its own switch shows it off.
    const std::string before = click(20, kGear) + click(60, kClusterSound) + click(90, kOpen) +
                               click(110, kVibration) + click(115, kNoHeartLoss) + click(120, kMusicAt30);
    auto off = run(save.dataDir, before, 140, "--report-fields");
    EXPECT_EQ(sprite(off, "SoundSwitch"), "sprites/ui/button_sound_off.svg");
    EXPECT_EQ(sprite(off, "ButtonSound"), "sprites/ui/button_sound_off.svg");
    EXPECT_EQ(sprite(off, "Switch_Vibration"), "sprites/ui/switch_on.svg");

    testing_support::SaveSandbox fresh;
    auto reset = run(fresh.dataDir, before + click(150, kReset), 180, "--report-fields");
    engine::KeyValueStore stored(fresh.dataDir + "/settings.json");
    EXPECT_EQ(stored.getInt("MusicVolume", -1), 100);
    EXPECT_EQ(stored.getInt("Vibration", -1), 0);
    EXPECT_EQ(stored.getInt("AssistNoHeartLoss", -1), 0);
    EXPECT_EQ(fieldsOf(reset, "Slider_setMusicVolume", "Slider")["value"], 100.0);
    EXPECT_EQ(sprite(reset, "Switch_Vibration"), "sprites/ui/switch_off.svg");
    EXPECT_EQ(sprite(reset, "SoundSwitch"), "sprites/ui/button_sound_on.svg") << "the switch is on again";
    EXPECT_EQ(sprite(reset, "ButtonSound"), "sprites/ui/button_sound_on.svg") << "the cluster's too";
}

bool active(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objects"])
        if (o["name"] == name) return o["active"].get<bool>();
    ADD_FAILURE() << "no object " << name;
    return false;
}

TEST(SettingsScreen, OverThePauseItStaysUntilThePauseEndsAndItsPicturesAreKept) {
    namespace fs = std::filesystem;
    const fs::path artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "settings";
    fs::create_directories(artefacts);
    auto shot = [&](const std::string& name, const std::string& input, int frames, const std::string& more) {
        testing_support::SaveSandbox save;
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        auto report = run(save.dataDir, input, frames, more + " --screenshot " + png.string());
        EXPECT_TRUE(fs::exists(png)) << name;
        return report;
    };
    EXPECT_TRUE(active(shot("menu", click(20, kOpen), 60, ""), "SettingsPanel"));
    EXPECT_TRUE(active(shot("menu_es", click(20, kOpen), 60, "--lang es"), "SettingsPanel"));
    // A level: the pause, then the screen from the pause panel's corner (an assist on shows the
    // HUD's mark behind it).
    const std::string paused = "100 key Pause\n" + click(160, "1455 255");
    auto open = shot("level_pause", paused, 200, "--start-at World_1 --assist speed=70");
    EXPECT_TRUE(active(open, "SettingsPanel"));
    EXPECT_TRUE(active(open, "AssistMark"));
    EXPECT_EQ(open["play"]["isPaused"], true);
    // The pause key resumes from under it: the screen goes with the pause.
    auto resumed = run(testing_support::SaveSandbox().dataDir, paused + "220 key Pause\n", 260, "--start-at World_1");
    EXPECT_EQ(resumed["play"]["isPaused"], false);
    EXPECT_FALSE(active(resumed, "SettingsPanel"));
    EXPECT_FALSE(active(resumed, "AssistMark")) << "no assist on";
}

} // namespace
