// Saves written behind the game's back: the newest bytes are what every read sees at once, and
// what lands on disk, whole, in the end.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/files.hpp"
#include "platform/storage/write_behind.hpp"
#include "support/scratch.hpp"

using namespace engine;
using Bytes = std::vector<std::uint8_t>;

namespace {
Bytes filled(std::uint8_t value, std::size_t size) {
    return Bytes(size, value);
}
} // namespace

TEST(WriteBehind, ReadsSeeTheNewestBytesAtOnceAndTheFileEndsWithThem) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    WriteBehind writer;
    EXPECT_FALSE(writer.exists(path));
    for (std::uint8_t i = 1; i <= 50; ++i) {
        writer.write(path, filled(i, 100 + i), false);
        EXPECT_TRUE(writer.exists(path));
        EXPECT_EQ(*writer.read(path, 1024), filled(i, 100 + i)) << "write " << int(i);
    }
    std::string error;
    EXPECT_FALSE(writer.read(path, 10, &error)) << "the size limit holds for queued bytes too";
    EXPECT_NE(error.find("larger"), std::string::npos);

    writer.flush();
    EXPECT_EQ(*files::read(path, 1024), filled(50, 150));
    EXPECT_TRUE(writer.takeFailures().empty());
}

TEST(WriteBehind, RemoveDropsWhatIsQueued) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    WriteBehind writer;
    for (int i = 0; i < 20; ++i) {
        writer.write(path, filled(7, 4096), false);
        ASSERT_TRUE(writer.remove(path));
        EXPECT_FALSE(writer.exists(path));
    }
    writer.flush();
    EXPECT_FALSE(files::exists(path)) << "no queued write brought it back";
}

// A refused write loses nothing: reads see the bytes, the next write or flush tries again, and
// newer bytes replace them.
TEST(WriteBehind, AFailedWriteIsReportedKeptAndTriedAgain) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/later/game.dat";
    WriteBehind writer;
    writer.write(path, filled(1, 10), false);
    writer.flush();
    // Once, or twice when the writer had failed before the flush's own retry.
    auto failures = writer.takeFailures();
    ASSERT_GE(failures.size(), 1u);
    ASSERT_LE(failures.size(), 2u);
    EXPECT_NE(failures[0].error.find("later"), std::string::npos);
    EXPECT_EQ(failures[0].reason, "No such file or directory");
    EXPECT_TRUE(writer.unwritten(path));
    EXPECT_EQ(*writer.read(path, 100), filled(1, 10)) << "the game goes on with its newest bytes";
    EXPECT_TRUE(writer.exists(path));
    writer.flush(); // tries again, fails again
    EXPECT_EQ(writer.takeFailures().size(), 1u);
    // Newer bytes on their way are not yet a save that went through.
    writer.write(path, filled(2, 10), false);
    EXPECT_TRUE(writer.unwritten(path));
    writer.flush();
    EXPECT_TRUE(writer.unwritten(path));
    EXPECT_FALSE(writer.takeFailures().empty());

    ASSERT_TRUE(files::makeFolders(dir.root() + "/later"));
    writer.write(dir.root() + "/other.dat", filled(3, 5), false); // a write of another file retries
    writer.flush();
    EXPECT_TRUE(writer.takeFailures().empty());
    EXPECT_FALSE(writer.unwritten(path));
    EXPECT_EQ(*files::read(path, 100), filled(2, 10));
}

TEST(WriteBehind, TheFileOnDiskIsAlwaysOneWholeRecord) {
    // Two records of different sizes written in turn while another program keeps reading the
    // file: it must find one of them whole every time, never a mix or a cut.
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    const Bytes a = filled('a', 3000), b = filled('b', 700);
    ASSERT_TRUE(files::writeAtomic(path, a, false));
    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!done) {
            auto got = files::read(path, 1u << 20);
            ++reads;
            if (!got || (*got != a && *got != b)) ++torn;
        }
    });
    {
        WriteBehind writer;
        for (int i = 0; i < 300; ++i) {
            writer.write(path, i % 2 ? a : b, false);
            if (i % 3 == 0) writer.flush(); // most of them really reach the file
        }
    } // the writer's end writes what is left
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(*files::read(path, 1u << 20), a) << "the last record queued is the one kept";
}

// The game starts the writer's thread ahead of its first write; one started and never given
// anything ends with the game as well.
TEST(WriteBehind, AWriterStartedAheadWritesAndEndsLikeAnyOther) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    {
        WriteBehind idle;
        idle.start();
        idle.flush();
    }
    WriteBehind writer;
    writer.start();
    writer.start();
    writer.write(path, filled(7, 64), false);
    writer.flush();
    EXPECT_EQ(*files::read(path, 1024), filled(7, 64));
}

// A repeatable run (headless, a replay) must not ask the writer thread how far it has got: the
// level-complete screen's buttons wait for the save, and two runs of one input gave two reports.
TEST(WriteBehind, InARepeatableRunAWriteIsOnDiskWhenAskedAbout) {
    testing_support::Scratch dir;
    std::string path = dir.root() + "/game.dat";
    WriteBehind writer;
    writer.setRepeatable(true);
    for (std::uint8_t i = 1; i <= 20; ++i) {
        writer.write(path, filled(i, 64 * 1024), true);
        EXPECT_FALSE(writer.writing(path)) << "write " << int(i);
        EXPECT_EQ(*files::read(path, 1u << 20), filled(i, 64 * 1024));
    }
}
