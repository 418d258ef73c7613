// Big pictures, the world's and the interface's, are drawn cell run by cell run on a GPU renderer
// (clear runs left out, opaque runs without blending, whatever later opaque pictures hide not
// drawn). Under Xvfb the real game's frames must look as they do with every picture drawn whole.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/picture.hpp"

namespace fs = std::filesystem;

namespace {

fs::path shot(const std::string& name, const std::string& args, bool whole) {
    fs::path dir = fs::temp_directory_path() / ("bc-cells-" + std::to_string(getpid()));
    fs::path png = dir / (name + (whole ? "-whole.png" : "-cells.png"));
    fs::path data = dir / (name + (whole ? "-whole" : "-cells")); // a fresh save for each run
    fs::create_directories(data);
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy BRINDLECOVE_DATA_DIR=") + data.string() +
                      (whole ? " BRINDLECOVE_WHOLE_PICTURES=1" : "") +
                      " xvfb-run -a -s \"-screen 0 1280x720x24\" " BRINDLECOVE_BINARY " " + args + " --screenshot " +
                      png.string() + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return png;
}

TEST(CellDrawingVisual, FramesLookAsWithWholePictures) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0) << "xvfb-run is needed (Debian package xvfb)";
    const std::string replays = BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/";
    struct Case {
        const char* name;
        std::string args;
    } cases[] = {
        // The meadow: an opaque sky over the view, hills with clear skies above them.
        {"meadow", "--start-at World_1 --frames 300 --input " + replays + "World_1.input"},
        // A cave: layers with rock above and below, clear between.
        {"cave", "--start-at World_5 --frames 300 --input " + replays + "World_5.input"},
        // The store: big interface pictures, drawn by cells too.
        {"store", "--start-at Store --frames 60"},
    };
    for (const Case& c : cases) {
        fs::path whole = shot(c.name, c.args, true), cells = shot(c.name, c.args, false);
        SDL_Surface* a = IMG_Load(whole.string().c_str());
        SDL_Surface* b = IMG_Load(cells.string().c_str());
        ASSERT_NE(a, nullptr) << IMG_GetError();
        ASSERT_NE(b, nullptr) << IMG_GetError();
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        // A part of a quad is interpolated from its own corners, so a texel is now and then read a
        // hair's breadth elsewhere: a pixel may be one step off, no more, and only a few.
        int differ = 0, worst = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                testing_support::Rgb p = testing_support::pixel(a, x, y), q = testing_support::pixel(b, x, y);
                int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                differ += d > 0;
                worst = std::max(worst, d);
            }
        EXPECT_LE(worst, 1) << c.name;
        EXPECT_LT(differ, a->w * a->h / 1000) << c.name;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    if (!HasFailure()) fs::remove_all(fs::temp_directory_path() / ("bc-cells-" + std::to_string(getpid())));
}

} // namespace
