// The graybox in the game's window under Xvfb: the hero is steered onto the spikes and off again,
// and the HUD in the picture shows the heart it lost.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "support/save_sandbox.hpp"

#include "support/picture.hpp"

namespace {

using testing_support::pixel;
using testing_support::Rgb;

// A full heart is red; an empty one is a dull purple grey.
bool redAround(SDL_Surface* s, int cx, int cy) {
    int red = 0;
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x) {
            Rgb c = pixel(s, x, y);
            if (c.r > 200 && c.g < 110 && c.b < 140) ++red;
        }
    return red > 40;
}

TEST(GrayboxVisual, TouchingTheSpikesEmptiesTheThirdHeartOnScreen) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is needed (Debian package xvfb)";
    testing_support::SaveSandbox save;
    auto input = std::filesystem::path(save.root) / "spikes.input";
    // Onto the spikes and straight back off them, before the blink ends and they hurt again.
    std::ofstream(input) << "1 axis Horizontal 1\n146 axis Horizontal -1\n170 axis Horizontal 0\n";
    auto png = std::filesystem::path(save.root) / "graybox.png";
    std::string cmd = "SDL_AUDIODRIVER=dummy BRINDLECOVE_DATA_DIR='" + save.dataDir +
                      "' BRINDLECOVE_STREAMING_ASSETS='" + save.streamingDir +
                      "' xvfb-run -a -s \"-screen 0 1280x720x24\" " BRINDLECOVE_BINARY
                      " --start-at levels/Graybox.tmj --input '" +
                      input.string() + "' --frames 200 --screenshot '" + png.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);

    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            Rgb c = pixel(s, x, y);
            colours.insert(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 100u) << "a real picture";

    // The three heart icons, top left (canvas 1920 x 1080 shown at 1280 x 720).
    EXPECT_TRUE(redAround(s, 55, 47)) << "first heart full";
    EXPECT_TRUE(redAround(s, 121, 47)) << "second heart full";
    EXPECT_FALSE(redAround(s, 188, 47)) << "third heart lost on the spikes";
    SDL_FreeSurface(s);
}

} // namespace
