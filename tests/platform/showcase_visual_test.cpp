// Runs the real game binary in a window under Xvfb on the showcase scene and checks its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>

#include "support/picture.hpp"

namespace {

using testing_support::pixel;
using testing_support::Rgb;

bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

TEST(ShowcaseVisual, ScreenshotUnderXvfb) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0) << "xvfb-run is needed (Debian package xvfb)";
    auto png = std::filesystem::temp_directory_path() / ("bc-showcase-" + std::to_string(getpid()) + ".png");
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy BRINDLECOVE_DATA_DIR=") +
                      std::filesystem::temp_directory_path().string() +
                      " xvfb-run -a -s \"-screen 0 1280x720x24\" " BRINDLECOVE_BINARY
                      " --start-at examples/showcase.json --frames 90 --screenshot " +
                      png.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    std::filesystem::remove(png);
    ASSERT_EQ(s->w, 1280);
    ASSERT_EQ(s->h, 720);

    // Not blank: a real picture has many colours.
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            Rgb c = pixel(s, x, y);
            colours.insert(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 200u);

    // Chosen pixels (the canvas is 1280 x 720 canvas units, so one unit is one pixel here).
    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    } probes[] = {
        {"the swatch panel, top right", 1220, 125, {0xe0, 0x40, 0x9a}},
        {"the slider's fill at 65%", 500, 164, {0x6c, 0xc8, 0x46}},
        {"the slider's empty track", 800, 164, {0x2a, 0x1f, 0x33}},
        {"the slider's handle", 700, 164, {0xff, 0xff, 0xff}},
    };
    for (auto& p : probes) {
        Rgb c = pixel(s, p.x, p.y);
        EXPECT_TRUE(near(c, p.expected)) << p.what << ": " << show(c) << " expected " << show(p.expected);
    }
    // Text: the yellow score somewhere in its box; the play button is green and has its white label.
    auto anyNear = [&](int x0, int y0, int x1, int y1, Rgb want) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (near(pixel(s, x, y), want, 20)) return true;
        return false;
    };
    EXPECT_TRUE(anyNear(1000, 20, 1260, 80, {0xff, 0xd2, 0x3f})) << "score text";
    EXPECT_TRUE(anyNear(590, 45, 690, 90, {0xff, 0xff, 0xff})) << "button label";
    // The wizard cards are inside the scroll area and clipped by it: nothing of the fourth card
    // spills right of the area's edge (x 1260).
    EXPECT_FALSE(anyNear(1262, 320, 1280, 540, {0xff, 0xf4, 0xd6})) << "card past the mask";
    SDL_FreeSurface(s);
}

} // namespace
