// World_1 run by the real binary: every pause key stops the game. (Its recorded route is checked
// with the other levels' in level_replays_test.cpp.)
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

} // namespace

namespace {

// Escape, P, a pad's Start and the phone's back button all arrive as the named key "Pause" (the
// pause button's shortcut); losing focus and going to the background click the same button.
TEST(World1Pause, EveryPauseKeyGoesThroughThePauseButton) {
    for (const char* key : {"Pause", "FocusLost", "Background"}) {
        SCOPED_TRACE(key);
        testing_support::Scratch s;
        s.write("pause.input", std::string("1 axis Horizontal 1\n60 key ") + key + "\n130 key " + key + "\n");
        auto report = runReport("--headless --start-at World_1 --frames 200 --input " + s.root() + "/pause.input --report");
        const auto& play = report["play"];
        EXPECT_EQ(play["isPaused"], true);
        float x = play["hero"]["position"][0].get<float>();
        // Running at 5 units a second from frame 2; the key (frame 60) stops the run at once, while
        // the panel slides in, and the game stands still 0.55 s later.
        EXPECT_NEAR(x, (60.0f - 2.0f) / 12.0f, 0.3f) << "no run input reaches the hero once the pause comes";
        bool panelShown = false, pauseButtonShown = true;
        for (auto& o : report["objects"]) {
            if (o["name"] == "PanelPause") panelShown = o["active"];
            if (o["name"] == "PauseButton") pauseButtonShown = o["active"];
        }
        EXPECT_TRUE(panelShown);
        EXPECT_FALSE(pauseButtonShown);
    }
}

} // namespace
