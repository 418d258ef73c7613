// The graybox level played as a whole process: a recorded run from the start to the level end,
// checked through the state dump and the save file it leaves.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "platform/os/files.hpp"
#include "support/command.hpp"
#include "support/save_sandbox.hpp"

namespace {

const std::string kReplay = std::string(BRINDLECOVE_TEST_FIXTURES) + "/../replays/Graybox.input";

// Runs the game headless on the graybox with a fresh save (a new player); returns the exit code and
// standard output.
std::pair<int, std::string> play(const testing_support::SaveSandbox& save, const std::string& args) {
    std::string cmd = "BRINDLECOVE_DATA_DIR='" + save.dataDir + "' BRINDLECOVE_STREAMING_ASSETS='" +
                      save.streamingDir + "' " + BRINDLECOVE_BINARY +
                      " --headless --start-at levels/Graybox.tmj " + args + " 2>/dev/null";
    auto [status, out] = testing_support::runCommand(cmd);
    return {status, out};
}

bool present(const nlohmann::json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return true;
    return false;
}

TEST(Graybox, TheRecordedRunReachesTheLevelEndWithEverythingCounted) {
    testing_support::SaveSandbox save;
    auto [rc, out] = play(save, "--input " + kReplay + " --report");
    ASSERT_EQ(rc, 0) << out;
    auto report = nlohmann::json::parse(out);
    ASSERT_EQ(report["scene"], "Graybox");
    const auto& play = report["play"];
    ASSERT_TRUE(play.is_object());
    const auto& data = play["data"];

    // Four coins (10 each; one in the secret), the heart (20) and the wolf shot with a spell (50).
    EXPECT_EQ(data["coinCount"], 4);
    EXPECT_EQ(data["score"], 110);
    EXPECT_EQ(data["lives"], 3) << "the spikes were jumped";
    EXPECT_EQ(data["spells"], 5) << "a new player's five, one picked up, one cast";
    EXPECT_EQ(play["hero"]["lives"], 3);
    EXPECT_EQ(play["hero"]["spells"], 5);
    for (auto gone : {"Coin1", "Coin2", "Coin3", "SecretCoin", "Heart", "SpellCharge", "Crate", "Wolf"})
        EXPECT_FALSE(present(report, gone)) << gone;

    // Completed: countdown stopped, the hero faded out at the marker, three stars shown.
    EXPECT_EQ(play["levelComplete"]["active"], true);
    EXPECT_EQ(play["levelComplete"]["stars"], 3);
    EXPECT_EQ(play["timerOn"], false);
    EXPECT_GT(play["timeLeft"].get<float>(), 100.0f);
    EXPECT_EQ(play["hero"]["active"], false);
    EXPECT_NEAR(play["hero"]["position"][0].get<float>(), 55.3f, 0.3f);
    EXPECT_EQ(data["RateNowNumber"], 1);

    // Stars on the level's own entry; the entry of the next world opened; nothing else touched.
    const auto& table = data["levelData"];
    ASSERT_GT(table.size(), 11u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i]["starsAwarded"], i == 1 ? 3 : 0) << "entry " << i;
        EXPECT_EQ(table[i]["isUnlocked"], i == 1 || i == 11) << "entry " << i;
    }

    // The play manager's copy reached the save file when the level scene ended.
    auto bytes = testing_support::readFile(save.savePath());
    ASSERT_TRUE(bytes);
    GameData saved = nrbf::readGameData(*bytes);
    EXPECT_EQ(saved.coinCount, 4);
    EXPECT_EQ(saved.lives, 3);
    ASSERT_NE(saved.level(1), nullptr);
    EXPECT_EQ(saved.level(1)->starsAwarded, 3);
    EXPECT_TRUE(saved.level(11)->isUnlocked);

    // The run went through the hollow hill: the secret is found and kept for the level's entry.
    EXPECT_EQ(play["secrets"], (nlohmann::json{{"total", 1}, {"found", 1}}));
    auto settings = testing_support::readFile(save.dataDir + "/settings.json");
    ASSERT_TRUE(settings);
    auto stored = nlohmann::json::parse(settings->begin(), settings->end());
    EXPECT_EQ(stored["Secrets 1"], 1);
    EXPECT_EQ(stored["Secrets 1 total"], 1);
}

TEST(Graybox, StandingStillTheCountdownRunsAndNothingIsCounted) {
    testing_support::SaveSandbox save;
    auto [rc, out] = play(save, "--frames 120 --report");
    ASSERT_EQ(rc, 0) << out;
    auto play = nlohmann::json::parse(out)["play"];
    EXPECT_NEAR(play["timeLeft"].get<float>(), 118.0f, 0.05f);
    EXPECT_EQ(play["timerOn"], true);
    EXPECT_EQ(play["levelComplete"]["active"], false);
    EXPECT_EQ(play["data"]["score"], 0);
    EXPECT_EQ(play["hero"]["active"], true);
    EXPECT_EQ(play["hero"]["isGrounded"], true);
    EXPECT_EQ(play["hero"]["State"], 0);
    EXPECT_EQ(play["secrets"], (nlohmann::json{{"total", 1}, {"found", 0}}));
}

const nlohmann::json& object(const nlohmann::json& report, const std::string& name) {
    for (auto& o : report["objects"])
        if (o["name"] == name) return o;
    static const nlohmann::json none;
    return none;
}

// The shaping pieces: a patrol keeps to its floating island, the lift rides straight up and down
// between its ends.
TEST(Graybox, APatrolStaysOnItsIslandAndTheLiftMovesUpAndDown) {
    std::vector<nlohmann::json> seen;
    for (int frames : {60, 180, 260}) {
        testing_support::SaveSandbox save;
        auto [rc, out] = play(save, "--frames " + std::to_string(frames) + " --report");
        ASSERT_EQ(rc, 0) << out;
        seen.push_back(nlohmann::json::parse(out));
    }
    std::vector<float> liftY, scarabX;
    for (const auto& report : seen) {
        const auto& scarab = object(report, "IslandScarab");
        ASSERT_TRUE(scarab.is_object());
        EXPECT_NEAR(scarab["position"][1].get<float>(), 2.68f, 0.05f) << "on the island's top";
        EXPECT_GE(scarab["position"][0].get<float>(), -4.7f);
        EXPECT_LE(scarab["position"][0].get<float>(), -2.3f);
        scarabX.push_back(scarab["position"][0].get<float>());
        const auto& lift = object(report, "Lift");
        ASSERT_TRUE(lift.is_object());
        EXPECT_FLOAT_EQ(lift["position"][0].get<float>(), 60.0f);
        EXPECT_GE(lift["position"][1].get<float>(), -1.91f);
        EXPECT_LE(lift["position"][1].get<float>(), 1.81f);
        liftY.push_back(lift["position"][1].get<float>());
    }
    EXPECT_NE(scarabX[0], scarabX[1]);
    EXPECT_NE(scarabX[1], scarabX[2]);
    EXPECT_LT(liftY[0], liftY[1]) << "on its way up";
    EXPECT_GT(liftY[1], liftY[2]) << "past the top, on its way down";
}

} // namespace
