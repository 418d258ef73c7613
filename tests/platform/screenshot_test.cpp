// Screenshots taken into the data folder: always a new file, never through a link planted there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/renderer.hpp"
#include "support/save_sandbox.hpp"

namespace fs = std::filesystem;

namespace {
// Takes a screenshot in a folder where the first two names are occupied, one by a link leading
// outside, then reads the files back to see that nothing old was changed.
std::string textOf(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(Screenshots, AreNewFilesThatNeitherReplaceNorFollowWhatIsThere) {
    testing_support::SaveSandbox sandbox;
    // A software renderer on a small surface needs no window or display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 18, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    const fs::path dir = sandbox.dataDir, outside = fs::path(sandbox.root) / "outside.txt";
    std::ofstream(outside) << "not the game's";
    fs::create_symlink(outside, dir / "shot.png");   // planted where the first name points
    std::ofstream(dir / "shot-2.png") << "an earlier shot"; // taken already

    auto saved = engine::saveNewScreenshot(renderer, (dir / "shot").string());
    ASSERT_TRUE(saved) << SDL_GetError();
    // "shot.png" and "shot-2.png" exist, so the numbering moves on to 3.
    EXPECT_EQ(fs::path(*saved), dir / "shot-3.png");
    EXPECT_EQ(textOf(outside), "not the game's") << "the link's target is untouched";
    EXPECT_TRUE(fs::is_symlink(dir / "shot.png"));
    EXPECT_EQ(textOf(dir / "shot-2.png"), "an earlier shot");
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(textOf(*saved).substr(1, 3), "PNG");
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
