// Every level's recorded route (tests/replays/<Scene>.input, found by tools/routes/route.py) is
// played by the real binary from a fresh save, as a first-time player: it must reach the portal
// with the stars the table asks for, write them to the level's entry in the save file and open the
// next level's entry. A change that makes a level unfinishable, or the route no longer fit it,
// fails here; run the route tool again after changing a level on purpose.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "support/command.hpp"
#include "support/save_sandbox.hpp"

namespace {

struct Level {
    const char* scene;
    int levelNumber;
    int nextLevelNumber; // 0: the last level, which opens nothing
    int minStars;
};
// The level's name, not its bytes: ctest keeps each test's cost under the name it was listed by.
void PrintTo(const Level& l, std::ostream* os) { *os << l.scene; }

// One row per level with a recorded route.
const Level kLevels[] = {
    {"World_1", 1, 11, 2},
    {"World_2", 11, 21, 2},
    {"World_3", 21, 31, 2},
    {"World_4", 31, 41, 2},
    {"World_5", 41, 51, 2},
    {"World_6", 51, 61, 2},
    {"World_7", 61, 71, 2},
    {"World_8", 71, 81, 2},
    {"World_9", 81, 91, 2},
    {"World_10", 91, 0, 2},
};

const std::string kReplays = std::string(BRINDLECOVE_TEST_FIXTURES) + "/../replays/";

std::pair<int, std::string> play(const testing_support::SaveSandbox& save, const std::string& args) {
    std::string cmd = "BRINDLECOVE_DATA_DIR='" + save.dataDir + "' BRINDLECOVE_STREAMING_ASSETS='" +
                      save.streamingDir + "' " + BRINDLECOVE_BINARY + " " + args + " 2>/dev/null";
    auto [status, out] = testing_support::runCommand(cmd);
    return {status, out};
}

class LevelReplay : public testing::TestWithParam<Level> {};

TEST_P(LevelReplay, ReachesThePortalWithStarsSavedAndTheNextLevelOpen) {
    const Level& level = GetParam();
    testing_support::SaveSandbox save; // a fresh save: a first-time player
    auto [rc, out] = play(save, std::string("--headless --start-at ") + level.scene + " --input " + kReplays +
                                    level.scene + ".input --report");
    ASSERT_EQ(rc, 0) << out;
    auto report = nlohmann::json::parse(out);
    ASSERT_EQ(report["scene"], level.scene);
    const auto& play = report["play"];
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["levelComplete"]["active"], true) << "the level-complete screen is up";
    EXPECT_GE(play["levelComplete"]["stars"].get<int>(), level.minStars);
    EXPECT_FALSE(play["timerOn"].get<bool>()) << "completion stops the countdown";
    EXPECT_GT(play["timeLeft"].get<float>(), 30.0f)
        << "a steady player beats the countdown with time to spare";
    EXPECT_GE(play["data"]["lives"].get<int>(), 1);

    auto bytes = testing_support::readFile(save.savePath());
    ASSERT_TRUE(bytes) << "the level leaves a save file";
    GameData saved = nrbf::readGameData(*bytes);
    ASSERT_NE(saved.level(level.levelNumber), nullptr);
    EXPECT_GE(saved.level(level.levelNumber)->starsAwarded, level.minStars)
        << "stars on the level's own entry";
    EXPECT_FALSE(saved.level(level.levelNumber + 1)->isUnlocked)
        << "not the entry right after the level's own";
    if (level.nextLevelNumber == 0) return;
    ASSERT_NE(saved.level(level.nextLevelNumber), nullptr);
    EXPECT_TRUE(saved.level(level.nextLevelNumber)->isUnlocked) << "the next level's entry opens";
}

// The last level's route goes through the boss: at the portal the boss and its gate are gone.
TEST(LastLevelReplay, TheRouteDefeatsTheBossOnItsWay) {
    testing_support::SaveSandbox save;
    auto [rc, out] =
        play(save, "--headless --start-at World_10 --input " + kReplays + "World_10.input --report");
    ASSERT_EQ(rc, 0) << out;
    auto report = nlohmann::json::parse(out);
    ASSERT_EQ(report["play"]["levelComplete"]["active"], true);
    for (const auto& o : report["objects"]) {
        EXPECT_NE(o["name"], "Boss") << "the boss is defeated";
        EXPECT_NE(o["name"], "BossGate") << "its gate is open";
    }
}

// The boss wins against a player who walks into its arena and then presses nothing: its seeds take
// every heart long before the countdown ends (tests/replays/World_10.still.input stops at the entry).
TEST(LastLevelReplay, ThePlayerWhoStandsStillInTheArenaLosesToTheBoss) {
    testing_support::SaveSandbox save;
    auto [rc, out] = play(save, "--headless --start-at World_10 --input " + kReplays +
                                    "World_10.still.input --frames 5400 --report");
    ASSERT_EQ(rc, 0) << out;
    auto report = nlohmann::json::parse(out);
    const auto& p = report["play"];
    EXPECT_EQ(p["loss"], "out of hearts");
    EXPECT_EQ(p["levelComplete"]["active"], false);
    EXPECT_GT(p["timeLeft"].get<float>(), 30.0f) << "the boss took the hearts, not the countdown";
}

// A route is what a player's keys or a pad would send: the run axis, jump and cast, nothing else.
void expectOnlyThePlayersControls(const std::string& file) {
    std::ifstream in(kReplays + file);
    ASSERT_TRUE(in) << file;
    const std::regex allowed(R"(\d+\s+(axis Horizontal -?[01](\.0+)?|(tap|down|up) (Jump|Fire1))\s*)");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line[0] != '#') {
            EXPECT_TRUE(std::regex_match(line, allowed)) << file << " line " << n << ": " << line;
        }
    }
}

TEST_P(LevelReplay, TheRouteUsesOnlyThePlayersControls) {
    expectOnlyThePlayersControls(std::string(GetParam().scene) + ".input");
}

TEST(LastLevelReplay, TheStandStillRunUsesOnlyThePlayersControls) {
    expectOnlyThePlayersControls("World_10.still.input");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<Level>& i) { return std::string(i.param.scene); });

// A level's second recorded run, tests/replays/<Scene>.secret.input: a player who knows the level
// takes the upper routes, finds its secrets and earns three stars, as a first-time player still.
struct SecretRun {
    const char* scene;
    int minStars;
    int secrets; // secrets the run finds: all the level holds (0 for a level without one)
};
void PrintTo(const SecretRun& r, std::ostream* os) { *os << r.scene; }

// One row per level with a second run.
const SecretRun kSecretRuns[] = {
    {"World_1", 3, 0},
    {"World_2", 3, 1},
    {"World_3", 3, 0},
    {"World_4", 3, 1},
    {"World_5", 3, 1},
    {"World_6", 3, 1},
    {"World_7", 3, 0},
    {"World_8", 3, 1},
    {"World_9", 3, 0},
    {"World_10", 3, 1},
};

class SecretRunReplay : public testing::TestWithParam<SecretRun> {};

TEST_P(SecretRunReplay, TakesTheUpperRoutesToThreeStarsAndFindsTheSecrets) {
    const SecretRun& run = GetParam();
    testing_support::SaveSandbox save;
    auto [rc, out] = play(save, std::string("--headless --start-at ") + run.scene + " --input " + kReplays +
                                    run.scene + ".secret.input --report");
    ASSERT_EQ(rc, 0) << out;
    const auto report = nlohmann::json::parse(out);
    ASSERT_EQ(report["scene"], run.scene);
    const auto& play = report["play"];
    EXPECT_EQ(play["levelComplete"]["active"], true) << "the level-complete screen is up";
    EXPECT_GE(play["levelComplete"]["stars"].get<int>(), run.minStars);
    EXPECT_GT(play["timeLeft"].get<float>(), 30.0f) << "the longer way still beats the countdown";
    EXPECT_GE(play["data"]["lives"].get<int>(), 1);
    if (run.secrets == 0) return;
    ASSERT_TRUE(play["secrets"].is_object()) << "the play state tells the secrets";
    EXPECT_EQ(play["secrets"]["found"], run.secrets);
    EXPECT_EQ(play["secrets"]["total"], run.secrets) << "the run finds every secret the level holds";
}

TEST_P(SecretRunReplay, TheRouteUsesOnlyThePlayersControls) {
    expectOnlyThePlayersControls(std::string(GetParam().scene) + ".secret.input");
}

INSTANTIATE_TEST_SUITE_P(Levels, SecretRunReplay, testing::ValuesIn(kSecretRuns),
                         [](const testing::TestParamInfo<SecretRun>& i) { return std::string(i.param.scene); });

} // namespace
