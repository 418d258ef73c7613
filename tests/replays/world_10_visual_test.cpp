// The last level to the ending with the real binary and renderer under Xvfb: from the level map
// (a save with World_1 to World_9 finished), World_10 played by its recorded route through the boss
// fight to the level-complete screen, whose next-level button leads to the ending with the total
// of stars and the coins held. The whole way runs in a window once (the ending); the steps on
// the way are checked headless. Screenshots are kept in build/test-artefacts/ending/.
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

// Clicks in view units (1920 x 1080, origin top-left; the canvases' 1280 x 720 times 1.5).
constexpr const char* kOpenMap = "30 click 1275 600";     // "Levels" on the main menu
constexpr const char* kOpenWorld10 = "70 click 1530 750"; // the map's tenth button
constexpr unsigned kWorld10Loads = 131;                   // 1 s of fade after the click
constexpr const char* kNext = "click 1260 810";           // the level-complete screen's next-level button
constexpr int kEarlierStars = 2 * 9;                      // the seeded save: two stars in World_1 .. World_9

std::string output(const std::string& cmd) {
    auto [status, out] = testing_support::runCommand(cmd);
    EXPECT_EQ(status, 0) << cmd;
    return out;
}

bool present(const nlohmann::json& report, const std::string& name) {
    for (const auto& o : report["objects"])
        if (o["name"] == name && o["active"] == true) return true;
    return false;
}

class EndingVisual : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
            << "xvfb-run is needed (Debian package xvfb)";
        artefacts = fs::path(BRINDLECOVE_BINARY).parent_path() / "test-artefacts" / "ending";
        fs::create_directories(artefacts);
        // A player who finished World_1 to World_9 with two stars each: one run makes the
        // settings and the save, the save tool then rewrites the record.
        output("SDL_AUDIODRIVER=dummy " BRINDLECOVE_BINARY " --headless --frames 1 --data-dir " +
               seeded.root() + " > /dev/null 2>&1");
        std::string save = seeded.root() + "/game.dat";
        auto record = nlohmann::json::parse(output(std::string(BRINDLECOVE_SAVE_TOOL) + " dump " + save));
        for (int n = 1; n <= 9; ++n) {
            record["levelData"][10 * (n - 1) + 1]["isUnlocked"] = true;
            record["levelData"][10 * (n - 1) + 1]["starsAwarded"] = 2;
        }
        record["levelData"][91]["isUnlocked"] = true;
        seeded.write("record.json", record.dump());
        output(std::string(BRINDLECOVE_SAVE_TOOL) + " write " + seeded.root() + "/record.json " + save);

        auto route = testing_support::shiftedRoute(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_10.input",
                                                   kWorld10Loads - 1);
        ASSERT_TRUE(route.read);
        routeEnd = route.end;
        std::ostringstream flow;
        flow << kOpenMap << "\n" << kOpenWorld10 << "\n" << route.lines;
        flow << routeEnd + 10 << " " << kNext << "\n";
        flow << routeEnd + 20 << " ad close\n"; // the interstitial the next-level button shows
        scratch.write("flow.input", flow.str());
    }

    struct Step {
        nlohmann::json report;
        std::size_t colours = 0;
    };

    // One run of `frames` from the seeded save, windowed under Xvfb (or headless, drawn in
    // software, where a window adds nothing but minutes); its last picture is the step's screenshot.
    Step step(const std::string& name, unsigned frames, bool headless = false) {
        testing_support::Scratch data;
        fs::copy(seeded.root(), data.root(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::path png = artefacts / (name + ".png");
        fs::remove(png);
        std::string cmd = "SDL_AUDIODRIVER=dummy ";
        if (!headless) cmd += "xvfb-run -a -s \"-screen 0 1280x720x24\" ";
        // The route was found with the headless runs' random seed; a window would pick its own,
        // and the boss's first wait with it.
        cmd += std::string(BRINDLECOVE_BINARY) + (headless ? " --headless" : " --seed 1") + " --data-dir " +
               data.root() + " --input " + scratch.root() + "/flow.input --frames " + std::to_string(frames) +
               " --screenshot " + png.string() + " --report 2>/dev/null";
        Step s;
        s.report = nlohmann::json::parse(output(cmd));
        SDL_Surface* picture = IMG_Load(png.string().c_str());
        EXPECT_NE(picture, nullptr) << name << ": " << IMG_GetError();
        if (!picture) return s;
        std::set<Uint32> colours;
        for (int y = 0; y < picture->h; y += 7)
            for (int x = 0; x < picture->w; x += 7) {
                Uint32 v = 0;
                auto* px = static_cast<Uint8*>(picture->pixels) + y * picture->pitch +
                           x * picture->format->BytesPerPixel;
                std::memcpy(&v, px, picture->format->BytesPerPixel);
                Uint8 r, g, b;
                SDL_GetRGB(v, picture->format, &r, &g, &b);
                colours.insert(static_cast<Uint32>(r << 16 | g << 8 | b));
            }
        s.colours = colours.size();
        SDL_FreeSurface(picture);
        return s;
    }

    testing_support::Scratch seeded, scratch;
    fs::path artefacts;
    unsigned routeEnd = 0;
};

// The steps run as tests of their own, side by side: the windowed ones (the map, the ending) and
// the headless ones on the way. The ending's figures are checked against the level-complete
// screen's of a headless run of the same flow.
TEST_F(EndingVisual, TheClicksOpenWorld10WhereTheRouteExpects) {
    // The flow's timing, checked cheaply without a window: the level loads where the route expects.
    EXPECT_EQ(step("timing_before", kWorld10Loads - 1, true).report["scene"], "Game");
    ASSERT_EQ(step("timing_after", kWorld10Loads, true).report["scene"], "World_10")
        << "the clicks no longer open World_10 when the route expects";
}

TEST_F(EndingVisual, LevelMap) {
    Step map = step("1_level_map", 60);
    EXPECT_EQ(map.report["scene"], "Game");
    EXPECT_GT(map.colours, 200u);
}

TEST_F(EndingVisual, World10ThroughTheBossToTheLevelCompleteScreen) {
    Step start = step("2_world_10_start", kWorld10Loads + 90, true);
    EXPECT_EQ(start.report["scene"], "World_10");
    EXPECT_TRUE(present(start.report, "Boss") == false) << "the fight waits until the hero walks in";
    EXPECT_GT(start.colours, 200u);

    Step fight = step("3_boss_fight", kWorld10Loads + 3550, true);
    EXPECT_EQ(fight.report["scene"], "World_10");
    EXPECT_TRUE(present(fight.report, "Boss")) << "the boss is up";
    EXPECT_TRUE(present(fight.report, "BossHealth")) << "with its health bar";
    EXPECT_GT(fight.colours, 200u);
}

TEST_F(EndingVisual, TheNextLevelButtonLeadsToTheEndingWithTheStarsAndCoins) {
    Step complete = step("4_level_complete", routeEnd + 5, true);
    EXPECT_EQ(complete.report["scene"], "World_10");
    EXPECT_FALSE(present(complete.report, "Boss")) << "defeated";
    EXPECT_EQ(complete.report["play"]["levelComplete"]["active"], true);
    const int stars = complete.report["play"]["levelComplete"]["stars"].get<int>();
    EXPECT_GE(stars, 2);
    const int coins = complete.report["play"]["data"]["coinCount"].get<int>();
    EXPECT_GT(coins, 0);
    EXPECT_GT(complete.colours, 200u);

    Step ending = step("5_ending", routeEnd + 10 + 150);
    ASSERT_EQ(ending.report["scene"], "Ending") << "the next-level button leads to the ending";
    EXPECT_EQ(ending.report["ending"]["stars"], kEarlierStars + stars);
    EXPECT_EQ(ending.report["ending"]["maxStars"], 30);
    EXPECT_EQ(ending.report["ending"]["coins"], coins);
    EXPECT_GT(ending.colours, 200u);
}

} // namespace
