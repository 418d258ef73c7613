// The recorded route through World_1 reaches the portal with stars: a change that makes the level
// unfinishable (or the route no longer fit it) fails here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/scratch.hpp"

namespace {

nlohmann::json runReport(const std::string& args) {
    testing_support::Scratch data; // a fresh save: a first-time player
    std::string cmd = "BRINDLECOVE_DATA_DIR=" + data.root() + " " BRINDLECOVE_BINARY " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << cmd;
    return nlohmann::json::parse(out);
}

TEST(World1Replay, TheRouteReachesThePortalWithStarsAndOpensWorld2) {
    auto report = runReport("--headless --start-at World_1 --input " BRINDLECOVE_SOURCE_ASSETS
                            "/../tests/replays/World_1.input --report");
    ASSERT_EQ(report["scene"], "World_1");
    const auto& play = report["play"];
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["levelComplete"]["active"], true) << "the level-complete screen is up";
    EXPECT_GE(play["levelComplete"]["stars"].get<int>(), 1);
    EXPECT_FALSE(play["timerOn"].get<bool>()) << "completion stops the countdown";
    EXPECT_GT(play["timeLeft"].get<float>(), 30.0f) << "a steady player beats the countdown with time to spare";

    const auto& data = play["data"];
    const auto& levels = data["levelData"];
    EXPECT_GE(levels[1]["starsAwarded"].get<int>(), 1) << "stars written to World_1's entry";
    EXPECT_TRUE(levels[11]["isUnlocked"].get<bool>()) << "World_2's entry opens";
    EXPECT_FALSE(levels[2]["isUnlocked"].get<bool>()) << "not the entry after World_1's";
    EXPECT_GE(data["lives"].get<int>(), 1);
    EXPECT_GT(data["coinCount"].get<int>(), 20);
}

} // namespace
