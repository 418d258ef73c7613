// World_1 run by the real binary: every pause key stops the game. (Its recorded route is checked
// with the other levels' in level_replays_test.cpp.)
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "support/command.hpp"
#include "support/scratch.hpp"

namespace {

nlohmann::json runReport(const std::string& args) {
    testing_support::Scratch data; // a fresh save: a first-time player
    std::string cmd = "BRINDLECOVE_DATA_DIR=" + data.root() + " " BRINDLECOVE_BINARY " " + args + " 2>/dev/null";
    auto [status, out] = testing_support::runCommand(cmd);
    EXPECT_EQ(status, 0) << cmd;
    return nlohmann::json::parse(out);
}

} // namespace

namespace {

// Escape, P, a pad's Start and the phone's back button all arrive as the named key "Pause" (the
// pause button's shortcut); losing focus and going to the background click the same button. Once
// the game stands paused the pause key resumes it; losing focus again does not.
TEST(World1Pause, EveryPauseKeyGoesThroughThePauseButtonAndOnlyThePauseKeyResumes) {
    struct Case {
        const char* key;
        bool resumes;
    };
    for (Case c : {Case{"Pause", true}, Case{"FocusLost", false}, Case{"Background", false}}) {
        SCOPED_TRACE(c.key);
        testing_support::Scratch s;
        s.write("pause.input", std::string("1 axis Horizontal 1\n60 key ") + c.key + "\n130 key " + c.key + "\n");
        auto report = runReport("--headless --start-at World_1 --frames 200 --input " + s.root() + "/pause.input --report");
        const auto& play = report["play"];
        EXPECT_EQ(play["isPaused"], !c.resumes);
        float x = play["hero"]["position"][0].get<float>();
        // Running at 5 units a second from frame 2; the key (frame 60) stops the run at once, while
        // the panel slides in, and the game stands still 0.55 s later; a resume at frame 130 runs
        // on from there.
        const float expected = c.resumes ? (60.0f - 2.0f + 200.0f - 130.0f) / 12.0f : (60.0f - 2.0f) / 12.0f;
        EXPECT_NEAR(x, expected, 0.4f) << "no run input reaches the hero while the pause comes or stands";
        bool pauseButtonShown = false;
        for (auto& o : report["objects"])
            if (o["name"] == "PauseButton") pauseButtonShown = o["active"];
        EXPECT_EQ(pauseButtonShown, c.resumes);
    }
}

} // namespace
