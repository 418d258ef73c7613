// Menus without a pointer: recorded runs that use only the menu keys (as the live input gives them)
// walk through the menus, a level's pause, game-over and level-complete panels, the store and the
// quit question. Each step is a headless run of the input up to that frame; its report says where
// the step landed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/command.hpp"
#include "support/scratch.hpp"

namespace {

const std::string kSource = BRINDLECOVE_SOURCE_ASSETS "/..";

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Landing {
    nlohmann::json report;
    nlohmann::json settings;
    bool shown(const std::string& name) const {
        for (const auto& o : report["objects"])
            if (o.value("name", "") == name && o.value("active", false)) return true;
        return false;
    }
};

Landing run(const std::string& input, unsigned frames, const std::string& extra = "") {
    testing_support::Scratch data;
    Landing l;
    l.report = nlohmann::json::parse(testing_support::gameReport(
        "--headless --frames " + std::to_string(frames) + " --input " + input + extra, data.root(), false));
    l.settings = nlohmann::json::parse(readText(data.root() + "/settings.json"), nullptr, false);
    return l;
}

// The walk's lines are keys and ads only: no pointer, no run axis, no jump or cast.
TEST(MenusByKeys, TheWalkUsesOnlyKeys) {
    std::istringstream lines(readText(kSource + "/tests/menus/keys_only_walk.input"));
    int events = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string frame, kind;
        ls >> frame >> kind;
        EXPECT_TRUE(kind == "key" || kind == "ad") << line;
        ++events;
    }
    EXPECT_GT(events, 20);
}

TEST(MenusByKeys, FromTheMenuThroughALevelsPauseToABuyInTheStore) {
    const std::string walk = kSource + "/tests/menus/keys_only_walk.input";
    struct Step {
        unsigned frames;
        const char* scene;
        const char* what;
    } steps[] = {
        {25, "Menu", "two arrows: the mark, then on to the level map's button"},
        {50, "Game", "Confirm opened the level map"},
        {290, "World_1", "Confirm on level 1 (marked at once: the keys are in use) started it"},
        {350, "World_1", "Escape paused"},
        {400, "World_1", "Back resumed"},
        {495, "World_1", "paused again, down to the coin ad, Confirm showed it"},
        {600, "Game", "up, right to the map button, Confirm"},
        {670, "Menu", "Back on the level map"},
        {700, "Store", "left to the store, Confirm"},
        {770, "Store", "right to the second card, Confirm bought it with the ad's coins"},
        {840, "Menu", "Back from the store, Back on the menu asks"},
        {860, "Menu", "Back closes the question"},
        {900, "Menu", "asked again, Confirm on its first button (Stay) closes it"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.frames) + ": " + s.what);
        Landing l = run(walk, s.frames);
        EXPECT_EQ(l.report["scene"], s.scene);
        const bool playing = s.frames == 290 || s.frames == 400; // no menu in view: no mark
        EXPECT_EQ(l.shown("FocusMark"), !playing);
        switch (s.frames) {
        case 350:
        case 495:
            EXPECT_EQ(l.report["play"]["isPaused"], true);
            break;
        case 400:
            EXPECT_EQ(l.report["play"]["isPaused"], false);
            break;
        case 770:
            EXPECT_EQ(l.settings.value("Yoste", 0), 1);
            EXPECT_EQ(l.settings.value("Cube Index", 0), 1);
            break;
        case 840:
            EXPECT_TRUE(l.shown("QuitQuestion"));
            break;
        case 860:
        case 900:
            EXPECT_FALSE(l.shown("QuitQuestion"));
            break;
        default:
            break;
        }
    }
}

// A player who never presses a menu key sees no mark: World_1's recorded route to the
// level-complete screen, whose panel then answers the keys (the first shows the mark on the
// next-level button, Back goes to the level map); the game-over panel the same way, its Retry
// marked first and the map to its right.
TEST(MenusByKeys, LevelCompleteAndGameOverPanels) {
    testing_support::Scratch scratch;
    std::string route = readText(kSource + "/tests/replays/World_1.input");
    unsigned last = 0;
    {
        std::istringstream lines(route);
        for (std::string line; std::getline(lines, line);) {
            unsigned f = 0;
            if (std::istringstream(line) >> f) last = std::max(last, f);
        }
    }
    const unsigned open = last + 400; // the screen's buttons are shown by then
    scratch.write("complete.input", route + std::to_string(open) + " key Down\n" + std::to_string(open + 20) +
                                        " key Escape\n" + std::to_string(open + 20) + " key Back\n");
    const std::string complete = scratch.root() + "/complete.input";
    Landing played = run(complete, open - 1, " --start-at World_1");
    EXPECT_TRUE(played.shown("LevelCompleteMenu"));
    EXPECT_FALSE(played.shown("FocusMark"));
    Landing marked = run(complete, open + 10, " --start-at World_1");
    EXPECT_TRUE(marked.shown("FocusMark"));
    Landing back = run(complete, open + 120, " --start-at World_1");
    EXPECT_EQ(back.report["scene"], "Game");

    // Standing still until the countdown runs out; Escape closes the interstitial ad over the panel.
    scratch.write("over.input",
                  "9500 key Escape\n9500 key Back\n9600 key Up\n9620 key Right\n9630 key Confirm\n");
    const std::string over = scratch.root() + "/over.input";
    Landing gameOver = run(over, 9610, " --start-at World_1");
    EXPECT_EQ(gameOver.report["play"]["loss"], "time");
    EXPECT_TRUE(gameOver.shown("FocusMark"));
    Landing left = run(over, 9720, " --start-at World_1");
    EXPECT_EQ(left.report["scene"], "Game");
}

} // namespace
