// The level's on-screen arrows under real fingers, played as a whole process on the graybox:
// recorded pointer lines (view units of a 16:9 screen, a finger id each) and the hero they leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/command.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"

namespace {

// The pads' centres on a 16:9 view (the shell's 1280 x 720 canvas at 1.5 view units a unit).
constexpr const char* kLeft = "165 915";
constexpr const char* kRight = "435 915";

nlohmann::json heroAfter(const std::string& input, int frames) {
    testing_support::SaveSandbox save;
    testing_support::Scratch scratch;
    scratch.write("fingers.input", input);
    std::string file = scratch.root() + "/fingers.input";
    std::string cmd = "BRINDLECOVE_DATA_DIR='" + save.dataDir + "' BRINDLECOVE_STREAMING_ASSETS='" + save.streamingDir +
                      "' " + BRINDLECOVE_BINARY + " --headless --start-at levels/Graybox.tmj --input " + file +
                      " --frames " + std::to_string(frames) + " --report 2>/dev/null";
    auto [status, out] = testing_support::runCommand(cmd);
    EXPECT_EQ(status, 0) << out;
    return nlohmann::json::parse(out)["play"]["hero"];
}

std::string line(int frame, const char* kind, const char* at, int finger) {
    return std::to_string(frame) + " pointer " + kind + " " + at + " " + std::to_string(finger) + "\n";
}

TEST(Fingers, EachThumbHoldsItsOwnArrow) {
    struct Case {
        const char* what;
        std::string input;
        float velocityX; // at the end
    };
    const Case cases[] = {
        // The controls are hidden on a desktop until a finger comes: that finger also runs.
        {"the first touch shows the arrows and presses one", line(10, "down", kRight, 1), 5},
        {"a thumb slid from the left arrow onto the right one runs right",
         line(10, "down", kLeft, 1) + line(30, "move", "300 915", 1) + line(31, "move", kRight, 1), 5},
        {"a thumb slid off the arrows stops", line(10, "down", kRight, 1) + line(30, "move", "900 600", 1), 0},
        {"letting go of the left arrow leaves the right one held",
         line(10, "down", kRight, 1) + line(20, "down", kLeft, 2) + line(30, "up", kLeft, 2), 5},
        {"letting go of the right arrow leaves the left one held",
         line(10, "down", kLeft, 1) + line(20, "down", kRight, 2) + line(30, "up", kRight, 2), -5},
        {"letting go of both stops", line(10, "down", kLeft, 1) + line(20, "down", kRight, 2) +
                                          line(30, "up", kRight, 2) + line(32, "up", kLeft, 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json hero = heroAfter(c.input, 50);
        EXPECT_NEAR(hero["velocity"][0].get<float>(), c.velocityX, 1e-3) << hero.dump();
    }
}

} // namespace
