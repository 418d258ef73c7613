// The first playable loop with the real binary and renderer under Xvfb: boot to the menu, open the
// level map, start World_1, play it by the recorded route to the level-complete screen, and go back
// to the map, where World_2's button is open; then World_2 the same way from the save World_1 left.
// Each step's screenshot is kept as a test artefact (build/test-artefacts/first_loop/ and
// second_world/) and its state checked through --report.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/command.hpp"
#include "support/shifted_route.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;

namespace {

// Clicks in view units (1920 x 1080, origin top-left): the canvases are 1280 x 720, so 1.5 each.
constexpr const char* kOpenMap = "30 click 1275 600";      // "Levels" on the main menu
constexpr const char* kOpenWorld1 = "70 click 390 450";    // level button 1 on the map
constexpr unsigned kWorld1Loads = 131;                     // 1 s of fade after the click
constexpr const char* kBackToMap = "click 960 810";        // the map button of the level-complete screen

std::string run(const std::string& args, const std::string& dataDir, bool windowed) {
    return testing_support::gameReport(args, dataDir, windowed);
}

struct Step {
    nlohmann::json report;
    std::size_t colours = 0;
};

class FirstLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0) << "xvfb-run is needed (Debian package xvfb)";
        artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "first_loop";
        fs::create_directories(artefacts);
        // The route through World_1, moved to where the level starts after the menu clicks.
        auto route = testing_support::shiftedRoute(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input",
                                                   kWorld1Loads - 1);
        ASSERT_TRUE(route.read);
        routeEnd = route.end;
        std::ostringstream flow;
        flow << kOpenMap << "\n" << kOpenWorld1 << "\n" << route.lines;
        flow << routeEnd + 10 << " " << kBackToMap << "\n";
        scratch.write("flow.input", flow.str());
        input = scratch.root() + "/flow.input";
    }

    // One windowed run from a fresh save, `frames` long; its last picture is the step's screenshot.
    Step step(const std::string& name, unsigned frames, bool withInput = true, const std::string& extra = "") {
        testing_support::Scratch data;
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        std::string args = "--frames " + std::to_string(frames) + " --screenshot " + png.string();
        if (withInput) args += " --input " + input;
        args += extra;
        Step s;
        s.report = nlohmann::json::parse(run(args, data.root(), true));
        SDL_Surface* picture = IMG_Load(png.string().c_str());
        EXPECT_NE(picture, nullptr) << name << ": " << IMG_GetError();
        if (!picture) return s;
        EXPECT_EQ(picture->w, 1280);
        EXPECT_EQ(picture->h, 720);
        std::set<Uint32> colours;
        for (int y = 0; y < picture->h; y += 7)
            for (int x = 0; x < picture->w; x += 7) {
                Uint32 v = 0;
                auto* px = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * picture->format->BytesPerPixel;
                std::memcpy(&v, px, picture->format->BytesPerPixel);
                Uint8 r, g, b;
                SDL_GetRGB(v, picture->format, &r, &g, &b);
                colours.insert(static_cast<Uint32>(r << 16 | g << 8 | b));
            }
        s.colours = colours.size();
        SDL_FreeSurface(picture);
        return s;
    }

    static nlohmann::json levelButton(const nlohmann::json& report, int levelNumber) {
        for (auto& b : report["levelMap"])
            if (b["levelNumber"] == levelNumber) return b;
        return nullptr;
    }

    testing_support::Scratch scratch;
    fs::path artefacts;
    std::string input;
    unsigned routeEnd = 0;
};

// Each step is a run of its own from a fresh save, so the steps are tests of their own and run
// side by side; the two long ones (the route through World_1) no longer follow each other.
TEST_F(FirstLoop, TheClicksOpenWorld1WhereTheRouteExpects) {
    // The flow's timing, checked cheaply without a window: the level loads where the route expects.
    testing_support::Scratch data;
    auto before = nlohmann::json::parse(
        run("--headless --frames " + std::to_string(kWorld1Loads - 1) + " --input " + input, data.root(), false));
    EXPECT_EQ(before["scene"], "Game");
    auto after = nlohmann::json::parse(
        run("--headless --frames " + std::to_string(kWorld1Loads) + " --input " + input, data.root(), false));
    ASSERT_EQ(after["scene"], "World_1") << "the clicks no longer open World_1 when the route expects";
}

TEST_F(FirstLoop, MenuWithItsStats) {
    fs::path stats = artefacts / "1_menu_stats.json";
    Step menu = step("1_menu", 40, false, " --stats " + stats.string());
    EXPECT_EQ(menu.report["scene"], "Menu");
    {
        std::ifstream in(stats);
        ASSERT_TRUE(in) << "--stats wrote nothing";
        auto figures = nlohmann::json::parse(in);
        EXPECT_GT(figures["firstFrameMs"].get<double>(), 0.0);
        EXPECT_EQ(figures["frames"], 40);
        EXPECT_GT(figures["peakMemoryMb"].get<double>(), 1.0);
    }
    EXPECT_GT(menu.colours, 200u) << "the menu picture is not blank";
}

TEST_F(FirstLoop, LevelMap) {
    Step map = step("2_level_map", 60);
    EXPECT_EQ(map.report["scene"], "Game");
    EXPECT_EQ(levelButton(map.report, 1)["open"], true);
    EXPECT_EQ(levelButton(map.report, 11)["open"], false);
    EXPECT_GT(map.colours, 200u);
}

TEST_F(FirstLoop, World1Starts) {
    Step start = step("3_world_1", kWorld1Loads + 90);
    EXPECT_EQ(start.report["scene"], "World_1");
    EXPECT_EQ(start.report["play"]["levelComplete"]["active"], false);
    EXPECT_EQ(start.report["play"]["hero"]["active"], true);
    EXPECT_GT(start.colours, 200u);
}

TEST_F(FirstLoop, World1CompleteWithAStar) {
    Step complete = step("4_level_complete", routeEnd + 5);
    EXPECT_EQ(complete.report["scene"], "World_1");
    EXPECT_EQ(complete.report["play"]["levelComplete"]["active"], true);
    EXPECT_GE(complete.report["play"]["levelComplete"]["stars"].get<int>(), 1);
    EXPECT_GT(complete.colours, 200u);
}

TEST_F(FirstLoop, BackOnTheMapWithWorld2Open) {
    Step back = step("5_level_map_after", routeEnd + 10 + 90);
    EXPECT_EQ(back.report["scene"], "Game");
    EXPECT_EQ(levelButton(back.report, 11)["open"], true) << "World_2's button is open";
    EXPECT_GE(levelButton(back.report, 1)["starsShown"].get<int>(), 1);
    EXPECT_GT(back.colours, 200u);
}


// The second world from the map, as a player who has just finished World_1: World_2's button on
// the map, World_2 played by its recorded route to the level-complete screen, and back on the map
// World_3's button open.
class SecondWorld : public FirstLoop {
protected:
    static constexpr const char* kOpenWorld2 = "70 click 675 450"; // level button 11 on the map

    void SetUp() override {
        FirstLoop::SetUp();
        artefacts = artefacts.parent_path() / "second_world";
        fs::create_directories(artefacts);
        // The save World_1's route leaves: World_2 open, the hearts and charges it left.
        run("--headless --start-at World_1 --input " BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input",
            afterWorld1.root(), false);
        auto route = testing_support::shiftedRoute(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_2.input",
                                                   kWorld1Loads - 1);
        ASSERT_TRUE(route.read);
        routeEnd = route.end;
        std::ostringstream flow;
        flow << kOpenMap << "\n" << kOpenWorld2 << "\n" << route.lines;
        flow << routeEnd + 10 << " " << kBackToMap << "\n";
        scratch.write("flow2.input", flow.str());
        input = scratch.root() + "/flow2.input";
    }

    // A windowed run from a copy of the save after World_1.
    Step stepFromWorld1(const std::string& name, unsigned frames) {
        testing_support::Scratch data;
        for (auto& f : fs::directory_iterator(afterWorld1.root()))
            fs::copy(f.path(), fs::path(data.root()) / f.path().filename(), fs::copy_options::recursive);
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        Step s;
        s.report = nlohmann::json::parse(run("--frames " + std::to_string(frames) + " --screenshot " + png.string() +
                                                 " --input " + input,
                                             data.root(), true));
        EXPECT_TRUE(fs::exists(png)) << name;
        return s;
    }

    testing_support::Scratch afterWorld1;
};

// Like the first loop's, each step is a run of its own from a copy of the save, so the two long
// ones (the route through World_2) run side by side.
TEST_F(SecondWorld, World2sButtonOpensWorld2WhereTheRouteExpects) {
    testing_support::Scratch data;
    for (auto& f : fs::directory_iterator(afterWorld1.root()))
        fs::copy(f.path(), fs::path(data.root()) / f.path().filename(), fs::copy_options::recursive);
    auto loaded = nlohmann::json::parse(
        run("--headless --frames " + std::to_string(kWorld1Loads) + " --input " + input, data.root(), false));
    ASSERT_EQ(loaded["scene"], "World_2") << "World_2's button no longer opens World_2 when the route expects";
}

TEST_F(SecondWorld, World2Starts) {
    Step start = stepFromWorld1("1_world_2", kWorld1Loads + 90);
    EXPECT_EQ(start.report["scene"], "World_2");
    EXPECT_EQ(start.report["play"]["hero"]["active"], true);
}

TEST_F(SecondWorld, World2CompleteWithTwoStars) {
    Step complete = stepFromWorld1("2_level_complete", routeEnd + 5);
    EXPECT_EQ(complete.report["scene"], "World_2");
    EXPECT_EQ(complete.report["play"]["levelComplete"]["active"], true);
    EXPECT_GE(complete.report["play"]["levelComplete"]["stars"].get<int>(), 2);
}

TEST_F(SecondWorld, BackOnTheMapWithWorld3Open) {
    Step back = stepFromWorld1("3_level_map_after", routeEnd + 10 + 90);
    EXPECT_EQ(back.report["scene"], "Game");
    EXPECT_EQ(levelButton(back.report, 21)["open"], true) << "World_3's button is open";
    EXPECT_GE(levelButton(back.report, 11)["starsShown"].get<int>(), 2);
}

} // namespace
