// The sprite sources: every SVG must rasterise through SDL_image at its declared size, be listed in the
// index, keep its animation frames numbered without gaps, and background layers must repeat seamlessly.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(BRINDLECOVE_SOURCE_ASSETS) / "sprites";

// Paths are relative to the sprites folder with forward slashes, the form the index uses. They are
// sorted because a directory iterator promises no order, which keeps failures in the same order
// from run to run.
std::vector<std::string> SvgFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kSprites))
        if (e.is_regular_file() && e.path().extension() == ".svg")
            out.push_back(fs::relative(e.path(), kSprites).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// A file that can't be opened reads as an empty string, so the failure shows up in the caller's
// own check.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface is converted to RGBA32, whose bytes lie in the order R, G, B, A whatever the
// machine's byte order, because Pixel reads them that way. The result is null if either the load
// or the conversion fails.
Surface Rasterise(const fs::path& p) {
    Surface raw(IMG_Load(p.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows are stepped by pitch and not by width times four, since SDL may pad them. The caller must
// keep x and y inside the surface: nothing is checked here.
SDL_Color Pixel(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(Sprites, EveryFileRasterisesAtItsDeclaredSizeAndShowsSomething) {
    const auto files = SvgFiles();
    ASSERT_FALSE(files.empty());
    // The match needs height directly after width, both as bare numbers: a unit such as "px"
    // before the closing quote fails the test.
    const std::regex size_re(R"re(<svg[^>]*\swidth="([0-9.]+)"\s+height="([0-9.]+)")re");
    for (const auto& rel : files) {
        SCOPED_TRACE(rel);
        const std::string text = ReadFile(kSprites / rel);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, size_re)) << "no width/height on the <svg> element";
        // nanosvg draws nothing for these; keeping them out keeps the art as drawn everywhere
        for (const char* banned : {"<text", "<use", "clip-path", "<mask", "<filter", "<pattern", "<image"})
            EXPECT_EQ(text.find(banned), std::string::npos) << banned;
        Surface s = Rasterise(kSprites / rel);
        ASSERT_TRUE(s) << IMG_GetError();
        // Declared sizes may be fractional and are rounded to the nearest pixel, so 63.5 has to
        // give 64.
        EXPECT_EQ(s->w, static_cast<int>(std::lround(std::stod(m[1].str()))));
        EXPECT_EQ(s->h, static_cast<int>(std::lround(std::stod(m[2].str()))));
        long opaque = 0;
        // Every second pixel of every second row is looked at, about a quarter of the sprite,
        // which is why the count is multiplied by four below.
        for (int y = 0; y < s->h; y += 2)
            for (int x = 0; x < s->w; x += 2)
                opaque += Pixel(s.get(), x, y).a > 128;
        // A 100 x 100 sprite gives 2500 samples and a limit of 100, so at least 26 of them must be
        // more than half opaque (26 * 4 = 104).
        EXPECT_GT(opaque * 4, static_cast<long>(s->w) * s->h / 100) << "less than 1% of the sprite is drawn";
    }
}

TEST(Sprites, IndexListsExactlyTheFilesThatExist) {
    const std::string index = ReadFile(kSprites / "INDEX.md");
    // A row counts only after a line break and with its path in the first column. A path with a
    // capital letter isn't matched, so its file would be reported as missing from the index.
    const std::regex row_re(R"(\n\| ([a-z0-9_/]+\.svg) \|)");
    std::set<std::string> listed;
    for (auto it = std::sregex_iterator(index.begin(), index.end(), row_re); it != std::sregex_iterator();
         ++it)
        listed.insert((*it)[1].str());
    const auto files = SvgFiles();
    const std::set<std::string> present(files.begin(), files.end());
    for (const auto& f : present)
        EXPECT_TRUE(listed.count(f)) << f << " is missing from INDEX.md";
    for (const auto& f : listed)
        EXPECT_TRUE(present.count(f)) << f << " is listed but does not exist";
}

TEST(Sprites, AnimationFramesAreNumberedFromZeroWithoutGaps) {
    // The first group is greedy, so the number is what follows the last underscore:
    // "wizards/wizard_rodwe_run_3.svg" is frame 3 of "wizards/wizard_rodwe_run". Names without a
    // trailing number are skipped.
    const std::regex frame_re(R"((.+)_(\d+)\.svg)");
    std::map<std::string, std::set<int>> clips;
    for (const auto& rel : SvgFiles()) {
        std::smatch m;
        if (std::regex_match(rel, m, frame_re)) clips[m[1].str()].insert(std::stoi(m[2].str()));
    }
    for (const auto& [clip, frames] : clips) {
        SCOPED_TRACE(clip);
        EXPECT_EQ(*frames.begin(), 0);
        // The numbers in the set are distinct, so starting at 0 and ending at the count less one
        // leaves no room for a gap: {0, 1, 3} ends at 3 where 2 is expected.
        EXPECT_EQ(*frames.rbegin(), static_cast<int>(frames.size()) - 1);
    }
}

TEST(Sprites, EveryWizardHasTheSameFrames) {
    const std::vector<std::string> names = {"rodwe", "yoste",  "whilot", "crowne",
                                            "mubu",  "timene", "scarte", "vodrom"};
    const std::vector<std::string> clips = {"idle_0", "idle_1", "run_0",   "run_1",   "run_2", "run_3",
                                            "jump_0", "fall_0", "death_0", "death_1", "store"};
    for (const auto& n : names)
        for (const auto& c : clips)
            EXPECT_TRUE(fs::exists(kSprites / "wizards" / ("wizard_" + n + "_" + c + ".svg")))
                << n << " " << c;
}

TEST(Sprites, BackgroundLayersRepeatWithoutASeam) {
    for (const char* theme : {"meadow", "cave", "winter"}) {
        for (const char* layer : {"far", "mid", "near"}) {
            SCOPED_TRACE(std::string(theme) + "/" + layer);
            Surface s = Rasterise(kSprites / "backgrounds" / theme / (std::string(layer) + ".svg"));
            ASSERT_TRUE(s);
            // The last column runs on into the first one of the next copy: compare it with the first column,
            // and with its own neighbour to know how much two adjacent columns differ anyway.
            auto column_diff = [&](int a, int b) {
                long d = 0;
                for (int y = 0; y < s->h; ++y) {
                    SDL_Color p = Pixel(s.get(), a, y), q = Pixel(s.get(), b, y);
                    d +=
                        std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
                }
                return d;
            };
            const long seam = column_diff(s->w - 1, 0);
            // The larger of the two edge differences is taken, so a calm column on one side
            // doesn't make the limit too strict.
            const long inside = std::max(column_diff(s->w - 2, s->w - 1), column_diff(0, 1));
            // The fixed part, 255 * 4 * 8 = 8160, equals eight pixels changing fully in all four
            // channels, so flat edges with an inside difference of 0 still have some room. With an
            // inside difference of 1000 the seam may reach 11160.
            EXPECT_LE(seam, inside * 3 + 255L * 4 * 8) << "seam " << seam << " inside " << inside;
        }
    }
}

} // namespace
