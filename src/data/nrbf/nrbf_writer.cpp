#include "data/nrbf/nrbf_writer.hpp"

#include <cstring>
#include <string>

namespace nrbf {
namespace {

// Writes into a buffer sized for the worst case up front: no growth checks per byte.
class Writer {
  public:
    explicit Writer(std::size_t bound) : out(bound) {}
    std::vector<std::uint8_t> out;
    std::size_t n = 0;

    void u8(std::uint8_t v) { out[n++] = v; }
    void i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16),
                             std::uint8_t(u >> 24)};
        std::memcpy(out.data() + n, b, 4);
        n += 4;
    }
    void str(std::string_view s) {
        auto len = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = len & 0x7f;
            len >>= 7;
            u8(len ? (b | 0x80) : b);
        } while (len);
        std::memcpy(out.data() + n, s.data(), s.size());
        n += s.size();
    }
    void nulls(std::uint32_t count) {
        if (count == 1) {
            u8(10); // ObjectNull
        } else if (count < 256) {
            u8(13); // ObjectNullMultiple256
            u8(static_cast<std::uint8_t>(count));
        } else {
            u8(14); // ObjectNullMultiple
            i32(static_cast<std::int32_t>(count));
        }
    }
    std::vector<std::uint8_t> take() {
        out.resize(n);
        return std::move(out);
    }
};

constexpr std::int32_t kRootId = 1, kLibraryId = 2, kTableId = 3;

} // namespace

std::vector<std::uint8_t> writeGameData(const GameData& d, std::string_view libraryName) {
    // Fixed records take under 400 bytes; a slot at most 5 (a reference or a null run), an
    // entry at most 18 after the first, whose metadata fits the fixed allowance.
    std::size_t slots = d.levelData ? d.levelData->size() : 0;
    Writer w(512 + 2 * libraryName.size() + slots * (5 + 18));

    // Header: root object 1, header id -1, version 1.0.
    w.u8(0);
    w.i32(kRootId);
    w.i32(-1);
    w.i32(1);
    w.i32(0);
    w.u8(12); // BinaryLibrary
    w.i32(kLibraryId);
    w.str(libraryName);

    w.u8(5); // ClassWithMembersAndTypes
    w.i32(kRootId);
    w.str("GameData");
    w.i32(11);
    for (const char* m : {"coinCount", "score", "lives", "spells", "isFirstBoot", "loadCount",
                          "vodromUnlocked", "RateNowNumber", "levelData", "playSound", "playMusic"})
        w.str(m);
    // Binary types: primitives, except the table, a class-typed member.
    for (std::uint8_t t : {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0})
        w.u8(t);
    // Primitive types (Int32 = 8, Boolean = 1) and the table's class type info.
    for (std::uint8_t t : {8, 8, 8, 8, 1, 8, 1, 8})
        w.u8(t);
    w.str("LevelData[]");
    w.i32(kLibraryId);
    w.u8(1);
    w.u8(1);
    w.i32(kLibraryId);

    w.i32(d.coinCount);
    w.i32(d.score);
    w.i32(d.lives);
    w.i32(d.spells);
    w.u8(d.isFirstBoot);
    w.i32(d.loadCount);
    w.u8(d.vodromUnlocked);
    w.i32(d.RateNowNumber);
    if (d.levelData) {
        w.u8(9); // MemberReference
        w.i32(kTableId);
    } else {
        w.u8(10);
    }
    w.u8(d.playSound);
    w.u8(d.playMusic);

    if (d.levelData) {
        const auto& table = *d.levelData;
        w.u8(7); // BinaryArray: single dimension, rank 1, elements of class LevelData
        w.i32(kTableId);
        w.u8(0);
        w.i32(1);
        w.i32(static_cast<std::int32_t>(table.size()));
        w.u8(4);
        w.str("LevelData");
        w.i32(kLibraryId);

        std::int32_t next = kTableId + 1;
        std::uint32_t run = 0;
        for (const auto& slot : table) {
            if (!slot) {
                ++run;
                continue;
            }
            if (run) w.nulls(run);
            run = 0;
            w.u8(9);
            w.i32(next++);
        }
        if (run) w.nulls(run);

        std::int32_t id = kTableId + 1;
        for (const auto& slot : table) {
            if (!slot) continue;
            if (id == kTableId + 1) {
                w.u8(5);
                w.i32(id);
                w.str("LevelData");
                w.i32(3);
                w.str("levelNumber");
                w.str("isUnlocked");
                w.str("starsAwarded");
                for (std::uint8_t t : {0, 0, 0, 8, 1, 8})
                    w.u8(t);
                w.i32(kLibraryId);
            } else {
                w.u8(1); // ClassWithId, reusing the first entry's metadata
                w.i32(id);
                w.i32(kTableId + 1);
            }
            w.i32(slot->levelNumber);
            w.u8(slot->isUnlocked);
            w.i32(slot->starsAwarded);
            ++id;
        }
    }
    w.u8(11); // MessageEnd
    return w.take();
}

} // namespace nrbf
