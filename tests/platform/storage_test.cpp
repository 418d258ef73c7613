// Stored settings, atomic file writes and the asset request.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/asset_request.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/key_value_store.hpp"
#include "support/scratch.hpp"

namespace fs = std::filesystem;
using namespace engine;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
// Sorted because directory iteration has no set order. Every entry is listed, so a leftover
// temporary file makes a comparison fail.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& f : fs::directory_iterator(dir))
        out.push_back(f.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(KeyValueStore, WritesAreVisibleAtOnceAndWrittenThrough) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/settings.json";
    KeyValueStore store(path);
    EXPECT_FALSE(store.hasKey("Cube Index"));
    EXPECT_EQ(store.getInt("Cube Index"), 0);
    EXPECT_EQ(store.getInt("Cube Index", 7), 7);
    store.setInt("Cube Index", 4);
    // A stored 0 equals the default of getInt, so only hasKey can tell it from a missing key.
    store.setInt("UPDATE", 0);
    EXPECT_TRUE(store.hasKey("UPDATE"));
    EXPECT_EQ(store.getInt("Cube Index"), 4);

    // Opened while the first store is still alive and without any save call, so the values can
    // only come from what setInt already wrote to disk.
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getInt("Cube Index"), 4);
    EXPECT_TRUE(reopened.hasKey("UPDATE"));
    reopened.deleteKey("UPDATE");
    EXPECT_FALSE(KeyValueStore(path).hasKey("UPDATE"));
    EXPECT_EQ(namesIn(dir.root()), (std::vector<std::string>{"settings.json", "settings.json.last-good"}));
}

// Each damaged file is kept under its own name; the store goes back to the last whole write, or
// starts empty and says its values are lost when there is none.
TEST(KeyValueStore, AnUnreadableFileIsKeptAsideAndTheLastGoodCopyComesBack) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/settings.json";
    // In order: a cut-off object, a root that is no object, a text where a number belongs, and two
    // whole numbers past 32 bits, the last being 2^64 - 1.
    std::vector<const char*> bad = {"{\"Cube Index\": ", "[1, 2]", "{\"Cube Index\": \"four\"}",
                                    "{\"x\": 99999999999}", "{\"x\": 18446744073709551615}"};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i]);
        // The round before left a good copy holding Mubu. Without this the store would recover
        // from it and lost() would be false.
        files::remove(path + ".last-good");
        ASSERT_TRUE(files::writeAtomic(path, text(bad[i]), false));
        KeyValueStore store(path);
        EXPECT_FALSE(store.hasKey("Cube Index"));
        EXPECT_FALSE(store.hasKey("x"));
        EXPECT_TRUE(store.lost());
        EXPECT_EQ(*files::read(path + ".unreadable", 1024), text(bad[i]));
        // This write also renews the last good copy, which the second half of the round depends
        // on.
        store.setInt("Mubu", 1);

        ASSERT_TRUE(files::writeAtomic(path, text(bad[i]), false));
        KeyValueStore again(path);
        EXPECT_FALSE(again.lost());
        EXPECT_EQ(again.getInt("Mubu"), 1) << "from the last good copy";
        // A third store reads the path again: the recovery has to have repaired the file itself,
        // not just the values in memory.
        EXPECT_EQ(KeyValueStore(path).getInt("Mubu"), 1) << "and written back";
        EXPECT_EQ(*files::read(path + ".unreadable.2", 1024), text(bad[i])) << "the second under its own name";
        // Clears both names for the next round, whose first damaged file is expected under the
        // plain name and its second under the one ending in 2.
        files::remove(path + ".unreadable");
        files::remove(path + ".unreadable.2");
    }
}

TEST(Files, AtomicWritesReplaceWholeOrNotAtAll) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    ASSERT_TRUE(files::writeAtomic(path, text("old"), false));
    ASSERT_TRUE(files::writeAtomic(path, text("newer"), true));
    EXPECT_EQ(*files::read(path, 100), text("newer"));

    // A write that can't complete leaves the target as it was and no temporary file behind.
    fs::create_directory(dir.root() + "/folder");
    auto status = files::writeAtomic(dir.root() + "/folder", text("x"), false);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("folder"), std::string::npos) << status.error;
    // A missing parent folder is an error and isn't created, as the listing below confirms.
    EXPECT_FALSE(files::writeAtomic(dir.root() + "/missing/game.dat", text("x"), false));
    EXPECT_EQ(namesIn(dir.root()), (std::vector<std::string>{"folder", "game.dat"}));

    EXPECT_TRUE(files::copy(path, dir.root() + "/copy.dat", false));
    EXPECT_EQ(*files::read(dir.root() + "/copy.dat", 100), text("newer"));
    std::string error;
    // The limit is 3 bytes and the file holds the 5 of "newer": the read fails instead of
    // returning the first part.
    EXPECT_FALSE(files::read(path, 3, &error)) << "larger than allowed";
    // A folder at the path doesn't count as an existing file.
    EXPECT_FALSE(files::exists(dir.root() + "/folder"));
    EXPECT_TRUE(files::remove(dir.root() + "/copy.dat"));
    EXPECT_TRUE(files::remove(dir.root() + "/copy.dat")) << "already gone counts as done";
    EXPECT_EQ(files::join("a/", "b"), "a/b");
    EXPECT_EQ(files::join("a", "b"), "a/b");
}

TEST(AssetRequest, ReadsAWholeFileOrCompletesWithoutContent) {
    testing_support::Scratch dir;
    dir.write("StreamingAssets/game.dat", "shipped");
    AssetRequest ok(dir.root() + "/StreamingAssets/game.dat");
    // Done as soon as it is constructed, with no frame or poll in between.
    ASSERT_TRUE(ok.isDone());
    EXPECT_FALSE(ok.failed());
    EXPECT_EQ(ok.bytes(), text("shipped"));

    AssetRequest missing(dir.root() + "/StreamingAssets/none.dat");
    // A failed request is done as well, so code that waits for isDone alone doesn't wait for ever.
    // It has to ask failed() before using the bytes.
    EXPECT_TRUE(missing.isDone());
    EXPECT_TRUE(missing.failed());
    EXPECT_TRUE(missing.bytes().empty());
    // "shipped" is 7 bytes, over the limit of 3.
    EXPECT_TRUE(AssetRequest(dir.root() + "/StreamingAssets/game.dat", 3).failed());
}
