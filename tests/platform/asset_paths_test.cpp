// Asset paths: only relative paths that stay inside the assets folders are taken, and a path is
// found as a file under the first folder that has it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/assets.hpp"
#include "support/scratch.hpp"

using engine::AssetPaths;
using testing_support::Scratch;

// The rule works on whole segments. A ".." segment is refused wherever it stands, even in
// "a//../b", which would stay inside. Dots within a name, as in "..a" or "...", are fine, and so
// are empty and "." segments. The string with a zero byte needs its length given, or it would end
// at "a".
TEST(AssetPaths, OnlyRelativePathsThatStayInside) {
    struct Case {
        std::string path;
        bool safe;
    };
    const Case cases[] = {
        {"sprites/a.svg", true},      {"a", true},           {"a//b", true},
        {"a/./b", true},              {"..a/b..", true},     {"a/.../b", true},
        {"", false},                  {"/etc/passwd", false}, {"\\\\server\\x", false},
        {"..", false},                {"../a", false},       {"a/../../b", false},
        {"a/..", false},              {"a//../b", false},    {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetPaths::isSafeRelative(c.path), c.safe) << c.path;
}

TEST(AssetPaths, FoundAsAFileUnderTheFirstFolderThatHasIt) {
    Scratch first, second;
    first.write("sprites/a.svg", "first");
    second.write("sprites/a.svg", "second");
    second.write("sprites/b.svg", "second");
    second.write("sprites/dir/c.svg", "second");
    // The order of the folders is the order of the search, so the first folder's a.svg hides the
    // second's.
    AssetPaths assets({first.root() + "/", second.root()}); // with and without a closing slash
    EXPECT_EQ(assets.readText("sprites/a.svg"), "first");
    EXPECT_EQ(assets.find("sprites/b.svg"), second.root() + "/sprites/b.svg");
    EXPECT_EQ(assets.find("sprites/a.svg"), first.root() + "/sprites/a.svg");
    EXPECT_FALSE(assets.find("sprites/dir")) << "a folder is no asset";
    EXPECT_FALSE(assets.find("sprites/none.svg"));
    // Refused because of the "..", though the plain path finds b.svg.
    EXPECT_FALSE(assets.find("../" + std::filesystem::path(second.root()).filename().string() + "/sprites/b.svg"));
    // Written after the paths object was built, so the folders can't have been listed once at
    // construction.
    first.write("sprites/late.svg", "late");
    EXPECT_TRUE(assets.find("sprites/late.svg")) << "a file that appears later is found";
}
