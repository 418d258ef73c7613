// A first-time player's World_1 with the real binary and renderer under Xvfb: a windowed replay
// steps exactly as the headless one, a fall into the pit with hearts left starts the level again
// (saying so over the fade), drowning, the last heart and the countdown each end the game with a
// line saying why (in the graybox), jumps and casts pressed through a pause change nothing, the
// dimmed pause panel, a teaching sign, the level-complete breakdown, a locked level's answer on the
// map, the store's equipped marker and the card a level starts with. Each step's screenshot is kept (build/test-artefacts/feel/) and its state read from
// --report.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/command.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

constexpr float kPastTheLastSpikes = 98.5f; // World_1's spikes before the pit end at x 98; the pit opens at 104

std::string run(const std::string& args, const std::string& dataDir, bool windowed) {
    return testing_support::gameReport(args, dataDir, windowed);
}

const nlohmann::json* object(const nlohmann::json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

bool active(const nlohmann::json& report, const std::string& name) {
    const nlohmann::json* o = object(report, name);
    return o && (*o)["active"].get<bool>();
}

class FirstTimePlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0) << "xvfb-run is needed (Debian package xvfb)";
        artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "feel";
        fs::create_directories(artefacts);
        std::ifstream in(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input");
        ASSERT_TRUE(in);
        for (std::string line; std::getline(in, line);) route.push_back(line);
    }

    // The route up to (not including) `lastFrame`.
    std::string routeUntil(unsigned lastFrame) const {
        std::ostringstream out;
        for (const std::string& line : route) {
            if (line.empty() || line[0] == '#') continue;
            const unsigned frame = static_cast<unsigned>(std::stoul(line));
            if (frame >= lastFrame) break;
            out << line << "\n";
        }
        return out.str();
    }
    // The route's first jump made with the wizard at or past x (read from a headless trace).
    unsigned routeJumpFrom(float x) {
        testing_support::Scratch data;
        scratch.write("whole.input", routeUntil(routeEnd() + 1));
        const std::string trace = scratch.root() + "/whole.trace";
        run("--headless --start-at World_1 --input " + scratch.root() + "/whole.input --trace " + trace, data.root(),
            false);
        std::ifstream in(trace);
        unsigned reached = 0;
        for (std::string line; reached == 0 && std::getline(in, line);) {
            auto row = nlohmann::json::parse(line);
            const auto& hero = row["sections"]["play"]["hero"];
            if (hero.is_object() && hero["position"][0].get<float>() >= x) reached = row["frame"].get<unsigned>();
        }
        for (const std::string& line : route)
            if (!line.empty() && line[0] != '#' && line.find("tap Jump") != std::string::npos &&
                std::stoul(line) >= reached)
                return static_cast<unsigned>(std::stoul(line));
        ADD_FAILURE() << "no jump after x " << x;
        return 0;
    }
    // The first frame of a headless run of this input whose play state passes `test` (0: none).
    template <class Test>
    unsigned firstFrame(const std::string& start, const std::string& input, unsigned frames, Test test) {
        testing_support::Scratch data;
        scratch.write("probe.input", input);
        const std::string trace = scratch.root() + "/probe.trace";
        run("--headless --start-at " + start + " --frames " + std::to_string(frames) + " --input " + scratch.root() +
                "/probe.input --trace " + trace,
            data.root(), false);
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            auto row = nlohmann::json::parse(line);
            if (test(row["sections"]["play"])) return row["frame"].get<unsigned>();
        }
        return 0;
    }
    unsigned routeEnd() const {
        unsigned last = 0;
        for (const std::string& line : route)
            if (!line.empty() && line[0] != '#') last = static_cast<unsigned>(std::stoul(line));
        return last;
    }

    // One windowed run of World_1 from a fresh save with this input, `frames` long; its last
    // picture is kept as NAME.png.
    nlohmann::json shot(const std::string& name, const std::string& input, unsigned frames,
                        const std::string& start = "World_1", bool picture = true) {
        testing_support::Scratch data;
        scratch.write(name + ".input", input.empty() ? "# nothing pressed\n" : input);
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        std::string args = "--start-at " + start + " --frames " + std::to_string(frames) + " --input " +
                           scratch.root() + "/" + name + ".input";
        if (picture) args += " --screenshot " + png.string();
        auto report = nlohmann::json::parse(run(args, data.root(), true));
        if (picture) {
            EXPECT_TRUE(fs::exists(png)) << name;
        }
        return report;
    }

    testing_support::Scratch scratch;
    fs::path artefacts;
    std::vector<std::string> route;
};

TEST_F(FirstTimePlayer, AWindowedReplayStepsExactlyAsTheHeadlessOne) {
    // No frame count: the window paces the replay to real time, one fixed step a frame.
    scratch.write("short.input", routeUntil(240));
    const std::string args = "--start-at World_1 --input " + scratch.root() + "/short.input";
    testing_support::Scratch a, b;
    std::string windowed = run(args, a.root(), true);
    std::string headless = run("--headless " + args, b.root(), false);
    ASSERT_FALSE(headless.empty());
    EXPECT_EQ(windowed, headless) << "the same input gives the same report in a window and headless";
}

TEST_F(FirstTimePlayer, AFallIntoThePitWithHeartsLeftStartsTheLevelAgain) {
    // The route up to its first jump past the last spikes, then no more jumps: the wizard lands
    // before the pit and runs into it (the run key is let go on the way down); 1 s of fall, 2 s of
    // restart delay and 1 s of fade later World_1 starts again with a heart fewer.
    const unsigned pit = routeJumpFrom(kPastTheLastSpikes);
    const std::string input = routeUntil(pit) + std::to_string(pit + 40) + " axis Horizontal 0\n";
    auto falling = shot("1_pit_fall", input, pit + 60);
    EXPECT_EQ(falling["play"]["hero"]["active"], true);
    EXPECT_EQ(falling["play"]["data"]["lives"], 3) << "the route takes no hit before the pit";
    // The kill zone takes the wizard; the level starts again the restart delay later, through the
    // fade, with a plate over it saying why and what is left.
    const unsigned gone = firstFrame("World_1", input, pit + 330, [](const nlohmann::json& play) {
        return play["hero"].is_object() && !play["hero"]["active"].get<bool>();
    });
    ASSERT_GT(gone, pit);
    auto fading = shot("1b_pit_restart_notice", input, gone + 128);
    EXPECT_EQ(fading["play"]["loss"], "fell");
    EXPECT_EQ(fading["play"]["restarting"], true);
    EXPECT_EQ(fading["play"]["data"]["lives"], 2);
    EXPECT_TRUE(active(fading, "RestartPlate")) << "\"You fell\", \"2 hearts left\" over the fade";
    auto after = shot("2_pit_restarted", input, pit + 330);
    ASSERT_EQ(after["scene"], "World_1");
    const auto& play = after["play"];
    EXPECT_EQ(play["hero"]["active"], true) << "the level goes on with a new wizard";
    EXPECT_LT(play["hero"]["position"][0].get<float>(), 5.0f) << "back at the start";
    EXPECT_EQ(play["data"]["lives"], 2);
    EXPECT_GT(play["timeLeft"].get<float>(), 140.0f) << "a fresh countdown";
    EXPECT_EQ(play["levelComplete"]["active"], false);
}

// The graybox run to its end: the spikes at x 12, then the water at 34 with nothing pressed but
// the run key. Each way to lose shows the wizard out of play and a game-over line saying why.
TEST_F(FirstTimePlayer, DrowningSinksTheWizardAndTheGameOverSaysWhy) {
    const std::string input = "1 axis Horizontal 1\n600 ad close\n";
    const std::string graybox = "levels/Graybox.tmj";
    const unsigned wet = firstFrame(graybox, input, 600, [](const nlohmann::json& play) {
        return play["loss"] == "water";
    });
    ASSERT_GT(wet, 0u);
    auto sinking = shot("10_water_sinking", input, wet + 30, graybox);
    EXPECT_EQ(sinking["play"]["hero"]["playable"], false) << "the run key no longer steers it";
    EXPECT_EQ(sinking["play"]["data"]["lives"], 0) << "no hearts on the HUD";
    auto over = shot("11_water_game_over", input, 700, graybox);
    EXPECT_EQ(over["play"]["loss"], "water") << "\"You fell into the water\"";
    EXPECT_TRUE(active(over, "GameOverPanel"));
}

TEST_F(FirstTimePlayer, TheLastHeartOnTheSpikesEndsWithOutOfHearts) {
    // Onto the graybox's spikes three times, backing off between them.
    const std::string input = "1 axis Horizontal 1\n160 axis Horizontal -1\n200 axis Horizontal 1\n"
                              "260 axis Horizontal -1\n300 axis Horizontal 1\n360 axis Horizontal 0\n"
                              "480 ad close\n";
    const std::string graybox = "levels/Graybox.tmj";
    const unsigned last = firstFrame(graybox, input, 480, [](const nlohmann::json& play) {
        return play["loss"] == "out of hearts";
    });
    ASSERT_GT(last, 0u);
    auto dying = shot("12_last_heart", input, last + 12, graybox);
    EXPECT_EQ(dying["play"]["hero"]["active"], false) << "the death figure took the wizard's place";
    auto over = shot("13_out_of_hearts_game_over", input, 560, graybox);
    EXPECT_EQ(over["play"]["loss"], "out of hearts") << "\"Out of hearts\"";
    EXPECT_TRUE(active(over, "GameOverPanel"));
}

TEST_F(FirstTimePlayer, TheCountdownRunningOutEndsWithTimesUp) {
    // The graybox's two minutes standing at the start.
    const std::string graybox = "levels/Graybox.tmj";
    auto over = shot("14_time_up_game_over", "7230 ad close\n", 7300, graybox);
    EXPECT_EQ(over["play"]["loss"], "time") << "\"Time's up!\"";
    EXPECT_EQ(over["play"]["hero"]["active"], false);
    EXPECT_TRUE(active(over, "GameOverPanel"));
}

TEST_F(FirstTimePlayer, JumpsAndCastsPressedThroughAPauseChangeNothing) {
    std::ostringstream in;
    in << "1 axis Horizontal 1\n60 key Pause\n";
    for (unsigned f = 70; f < 220; f += 12) in << f << " tap Jump\n" << f + 6 << " tap Fire1\n";
    in << "240 key Pause\n";
    auto paused = shot("3_pause_panel_dimmed", in.str(), 200);
    EXPECT_EQ(paused["play"]["isPaused"], true);
    EXPECT_EQ(paused["play"]["data"]["spells"], 5) << "no charge spent";
    EXPECT_TRUE(active(paused, "PanelPause"));
    auto resumed = shot("4_after_resume", in.str(), 330);
    const auto& play = resumed["play"];
    EXPECT_EQ(play["isPaused"], false) << "the pause key resumed";
    EXPECT_EQ(play["data"]["spells"], 5);
    EXPECT_EQ(play["hero"]["isGrounded"], true) << "nothing flung the wizard on resume";
    EXPECT_LT(play["hero"]["position"][1].get<float>(), 0.5f);
}

TEST_F(FirstTimePlayer, TheLevelStartsWithACardOfWhatItAsksFor) {
    auto start = shot("15_level_card", "", 40);
    ASSERT_EQ(start["scene"], "World_1");
    EXPECT_TRUE(active(start, "LevelCard")) << "its name, the stars' scores, the coins to find";
    auto later = shot("15_level_card_gone", "", 140, "World_1", false);
    EXPECT_FALSE(active(later, "LevelCard")) << "gone after two seconds";
}

TEST_F(FirstTimePlayer, TheFirstSignTeachesTheRunKeys) {
    auto start = shot("5_sign_run", "", 150); // once the level's card has gone
    ASSERT_EQ(start["scene"], "World_1");
    EXPECT_TRUE(active(start, "Keys")) << "keys on the desktop";
    EXPECT_FALSE(active(start, "Buttons")) << "the on-screen buttons' pictures wait for a touch";
}

TEST_F(FirstTimePlayer, TheLevelCompleteScreenBreaksTheScoreDown) {
    auto done = shot("6_level_complete_breakdown", routeUntil(routeEnd() + 1), routeEnd() + 200);
    const auto& play = done["play"];
    ASSERT_EQ(play["levelComplete"]["active"], true);
    EXPECT_GE(play["levelComplete"]["stars"].get<int>(), 1);
    EXPECT_TRUE(active(done, "Breakdown"));
}

TEST_F(FirstTimePlayer, ALockedLevelSaysWhichLevelOpensIt) {
    // Level 3's button on the map (view units): the third of the first row.
    auto map = shot("7_locked_level", "20 click 960 450\n", 40, "Game");
    ASSERT_EQ(map["scene"], "Game");
    EXPECT_TRUE(active(map, "LockedHint"));
}

TEST_F(FirstTimePlayer, TheStoreMarksTheEquippedWizard) {
    auto store = shot("8_store_equipped", "", 60, "Store");
    ASSERT_EQ(store["scene"], "Store");
    int shown = 0;
    for (auto& o : store["objects"])
        if (o["name"] == "EquippedBadge" && o["active"].get<bool>()) ++shown;
    EXPECT_EQ(shown, 1) << "one card, the equipped wizard's, says so";
}

TEST_F(FirstTimePlayer, TheMenuShowsTheEquippedWizardAndAQuitButton) {
    auto menu = shot("9_menu", "", 90, "Menu");
    EXPECT_EQ(menu["scene"], "Menu");
    EXPECT_TRUE(active(menu, "ButtonQuit"));
    // Quitting ends the run at once, long before the frames asked for.
    auto quit = shot("9_menu_quit", "30 click 1815 97\n", 600, "Menu", false);
    EXPECT_LT(quit["frames"].get<int>(), 100);
}

} // namespace
