// Every level map is a real Tiled map: Tiled itself (tiled --export-map, headless) turns it into
// TMX and back, and the game reads the same level from the result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.hpp"
#include "platform/core/tiled_map.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tiled writes numbers in its own way; the level is the same when they agree to a thousandth of a pixel.
void expectSame(const json& a, const json& b, const std::string& where) {
    // This check comes before the type comparison because JSON keeps whole and floating numbers as
    // different types: 3 against 3.0 passes here but would fail as a type mismatch below.
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-5) << where;
        return;
    }
    ASSERT_EQ(a.type(), b.type()) << where << ": " << a << " vs " << b;
    if (a.is_object()) {
        // Equal sizes and every key of `a` found in `b` together mean the same set of keys;
        // without the size check an extra key in `b` would go unnoticed. A failed ASSERT leaves
        // only this call, so the caller still compares the remaining siblings.
        ASSERT_EQ(a.size(), b.size()) << where << ": " << a << " vs " << b;
        for (auto it = a.begin(); it != a.end(); ++it) {
            ASSERT_TRUE(b.contains(it.key())) << where << "/" << it.key();
            expectSame(it.value(), b[it.key()], where + "/" + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i)
            expectSame(a[i], b[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

int run(const std::string& command) {
    return std::system(("QT_QPA_PLATFORM=offscreen " + command + " 2>/dev/null").c_str());
}

TEST(LevelMaps, RoundTripThroughTiledLosesNothing) {
    if (run("command -v tiled >/dev/null") != 0) GTEST_SKIP() << "Debian's tiled is not installed";
    testing_support::Scratch s;
    fs::path levels = fs::path(BRINDLECOVE_SOURCE_ASSETS) / "levels";
    fs::copy(levels, fs::path(s.root()) / "levels", fs::copy_options::recursive);
    engine::AssetPaths paths = s.assets();
    engine::AssetPaths game;
    for (auto& root : game.roots())
        paths.addRoot(root);
    engine::Engine e{paths};
    e.loadProject();
    int maps = 0;
    // The loop walks the source folder, not the scratch copy that receives the exports: a file
    // such as "x.back.tmj" also has the extension .tmj and could be picked up as another level.
    for (auto& f : fs::directory_iterator(levels)) {
        if (f.path().extension() != ".tmj") continue;
        std::string stem = f.path().stem().string();
        SCOPED_TRACE(stem);
        fs::path dir = fs::path(s.root()) / "levels";
        ASSERT_EQ(run("tiled --export-map tmx '" + (dir / (stem + ".tmj")).string() + "' '" +
                      (dir / (stem + ".tmx")).string() + "'"),
                  0);
        ASSERT_EQ(run("tiled --export-map json '" + (dir / (stem + ".tmx")).string() + "' '" +
                      (dir / (stem + ".back.tmj")).string() + "'"),
                  0);
        json before = engine::TiledMap::toScene(e, "levels/" + stem + ".tmj");
        json after = engine::TiledMap::toScene(e, "levels/" + stem + ".back.tmj");
        // The second scene is read from a file with another name, so the scene's name is evened
        // out and only the content is compared.
        after["name"] = before["name"];
        expectSame(before, after, stem);
        ++maps;
    }
    // Without this, a folder with no .tmj file would pass with nothing compared.
    EXPECT_GE(maps, 1);
}

} // namespace
