// The assist options, played as whole processes with --assist (the stored settings give the same;
// tests/menus/settings_screen_test.cpp stores one and plays it).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

struct Played {
    nlohmann::json play;
    float highestHeroY = -1e9f;
    std::vector<std::pair<unsigned, float>> heroX; // by frame
    // The first frame the wizard stood at or past x (0: never).
    unsigned firstFrameAt(float x) const {
        for (const auto& [frame, at] : heroX)
            if (at >= x) return frame;
        return 0;
    }
};

Played run(const std::string& start, const std::string& input, int frames, const std::string& assist = "") {
    testing_support::SaveSandbox save;
    testing_support::Scratch scratch;
    scratch.write("run.input", input);
    const std::string trace = scratch.root() + "/trace.jsonl";
    std::string args = "--headless --start-at " + start + " --input " + scratch.root() + "/run.input --frames " +
                       std::to_string(frames) + " --trace " + trace;
    if (!assist.empty()) args += " --assist " + assist;
    Played r;
    r.play = nlohmann::json::parse(testing_support::gameReport(args, save.dataDir, false))["play"];
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto row = nlohmann::json::parse(line);
        const auto& hero = row["sections"]["play"]["hero"];
        if (!hero.is_object()) continue;
        r.highestHeroY = std::max(r.highestHeroY, hero["position"][1].get<float>());
        r.heroX.emplace_back(row["frame"].get<unsigned>(), hero["position"][0].get<float>());
    }
    return r;
}

TEST(Assists, AtSixtyPercentTheCountdownAndTheWizardRunAtSixtyPercentOfTheFrames) {
    // The same 120 frames (wall steps) held right, short of the spikes: the countdown spends 60 % of the game time the
    // normal run spends, and the wizard covers 60 % of the way.
    const std::string input = "1 axis Horizontal 1\n";
    Played normal = run("levels/Graybox.tmj", input, 120), slow = run("levels/Graybox.tmj", input, 120, "speed=60");
    const float maxTime = 120.0f;
    const float spentNormal = maxTime - normal.play["timeLeft"].get<float>();
    const float spentSlow = maxTime - slow.play["timeLeft"].get<float>();
    ASSERT_GT(spentNormal, 1.5f);
    EXPECT_NEAR(spentSlow / spentNormal, 0.6f, 0.01f);
    const float x0 = run("levels/Graybox.tmj", "", 1).play["hero"]["position"][0].get<float>();
    const float ranNormal = normal.play["hero"]["position"][0].get<float>() - x0;
    const float ranSlow = slow.play["hero"]["position"][0].get<float>() - x0;
    EXPECT_NEAR(ranSlow / ranNormal, 0.6f, 0.03f);
}

TEST(Assists, NoHeartIsLostToSpikesOrWaterAndTheWaterPutsTheWizardBackOnTheBank) {
    // Held right, the wizard runs over the graybox's spikes (x 12) into its water (x 34).
    const std::string input = "1 axis Horizontal 1\n";
    Played normal = run("levels/Graybox.tmj", input, 700);
    EXPECT_EQ(normal.play["loss"], "water") << "the run as it goes without the assist";
    Played spared = run("levels/Graybox.tmj", input, 700, "no-heart-loss");
    EXPECT_EQ(spared.play["loss"], "");
    EXPECT_EQ(spared.play["data"]["lives"], 3);
    EXPECT_EQ(spared.play["hero"]["lives"], 3);
    EXPECT_EQ(spared.play["hero"]["playable"], true);
    const float x = spared.play["hero"]["position"][0].get<float>(), y = spared.play["hero"]["position"][1].get<float>();
    EXPECT_GT(x, 20.0f) << "past the spikes";
    EXPECT_LT(x, 34.5f) << "on the bank, not in the water";
    EXPECT_GT(y, -2.1f);
}

TEST(Assists, APitFallPutsTheWizardBackOnTheLastGroundItStoodOn) {
    // World_1's route until its first jump past the spikes before the pit (x 98; the pit opens
    // at 104), then the run key let go in the air: the wizard lands short and slides into the pit
    // (the first-time player's pit case).
    std::vector<std::string> route;
    std::ifstream file(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input");
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') route.push_back(line);
    std::string whole;
    for (const std::string& line : route) whole += line + "\n";
    const unsigned reached = run("World_1", whole, 3000).firstFrameAt(98.5f);
    ASSERT_GT(reached, 0u);
    unsigned jump = 0;
    std::string input;
    for (const std::string& line : route) {
        const unsigned frame = static_cast<unsigned>(std::stoul(line));
        if (!jump && frame >= reached && line.find("Jump") != std::string::npos) jump = frame;
        if (!jump) input += line + "\n";
    }
    ASSERT_GT(jump, 0u);
    input += std::to_string(jump + 40) + " axis Horizontal 0\n";
    const int frames = static_cast<int>(jump) + 450;
    Played normal = run("World_1", input, frames);
    EXPECT_EQ(normal.play["data"]["lives"], 2) << "without the assist the pit costs a heart";
    Played spared = run("World_1", input, frames, "no-heart-loss");
    EXPECT_EQ(spared.play["data"]["lives"], 3);
    EXPECT_EQ(spared.play["restarting"], false);
    EXPECT_EQ(spared.play["hero"]["playable"], true);
    EXPECT_GT(spared.play["hero"]["position"][0].get<float>(), 80.0f) << "not back at the level's start";
    EXPECT_GT(spared.play["hero"]["position"][1].get<float>(), -0.5f) << "on the ground, not down the pit";
}

TEST(Assists, OneMoreAirJumpTakesTheWizardHigherAndTheStarsStillCount) {
    // A jump, its double jump and a third press at the top of it.
    const std::string input = "10 tap Jump\n40 tap Jump\n75 tap Jump\n";
    Played normal = run("levels/Graybox.tmj", input, 160), more = run("levels/Graybox.tmj", input, 160, "air-jump");
    EXPECT_GT(more.highestHeroY, normal.highestHeroY + 1.5f);
    // The graybox's recorded route with every assist but the speed (its frames are the normal
    // speed's) earns what it earns without them.
    std::ifstream route(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/Graybox.input");
    std::string whole((std::istreambuf_iterator<char>(route)), std::istreambuf_iterator<char>());
    Played plain = run("levels/Graybox.tmj", whole, 1300);
    Played assisted = run("levels/Graybox.tmj", whole, 1300, "no-heart-loss,no-countdown,air-jump");
    EXPECT_GT(plain.play["levelComplete"]["stars"].get<int>(), 0);
    EXPECT_EQ(assisted.play["levelComplete"]["stars"], plain.play["levelComplete"]["stars"]);
    EXPECT_EQ(assisted.play["timeLeft"], 120.0) << "the countdown stood still";
}

} // namespace
