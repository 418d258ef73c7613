/*
 * Checks the save reader and writer from both sides: streams that must be read, records that must
 * survive a write and a read, and streams that must be refused with an exact reason and byte
 * offset. Fixture files pair a binary stream with a JSON file holding the expected record. Layouts
 * and faults that need exact control are built by hand with the Stream helper, whose fixed values
 * are mirrored by gameWith, full and reused, so these must change together. The last two tests cut
 * and mutate the fixtures and expect a FormatError whose offset stays within the input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "data/game_data_json.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "data/nrbf/nrbf_writer.hpp"
#include "data/save_format.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Binary mode keeps every byte as stored, which the byte-for-byte comparison and the offset checks
// depend on. A file that cannot be opened gives an empty vector, not an error.
Bytes readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Parses the expected record; a missing or malformed file makes the JSON parser throw, which fails
// the calling test.
GameData readJson(const fs::path& p) {
    std::ifstream f(p);
    return gameDataFromJson(nlohmann::json::parse(f));
}

// Every NAME.dat with its NAME.json in the two fixture folders.
std::vector<fs::path> fixtureStreams() {
    std::vector<fs::path> out;
    // The folder macros must expand to string literals, since they are joined with "/nrbf" at
    // compile time.
    for (const char* dir : {BRINDLECOVE_SHARED_FIXTURES "/nrbf", BRINDLECOVE_TEST_FIXTURES "/nrbf"})
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".dat") out.push_back(e.path());
    // Directory iteration has no specified order. Sorting keeps the seed list of the mutation test
    // in a fixed order, so its fixed random seed picks the same files each run.
    std::sort(out.begin(), out.end());
    return out;
}

// Hand-made streams, record by record.
struct Stream {
    // The bytes written so far. Tests pass this to the reader and sometimes patch a byte in place
    // after building.
    Bytes b;
    // Also the offset of the next byte to be written, which is how the refusal cases record where
    // a fault will start.
    std::size_t size() const { return b.size(); }
    Stream& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    // Writes four bytes, lowest first, as the format requires. The cast to unsigned makes the
    // shifts well defined for negative values: -1 becomes ff ff ff ff.
    Stream& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        return *this;
    }
    Stream& str(std::string_view s) {
        // The format stores the length in groups of seven bits, with the high bit meaning that
        // another byte follows, so a single byte is right only up to 127.
        u8(std::uint8_t(s.size())); // short strings only
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Takes 17 bytes: the record type, then root id, header id, major version 1 and minor version
    // 0. The root id therefore sits at offset 1 and the major version at offset 9, which two
    // refusal cases rely on.
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id, std::string_view name = "Some.Library") {
        return u8(12).i32(id).str(name);
    }
    // A reference may point to an object that comes later in the stream; the id is resolved
    // against the whole stream.
    Stream& ref(std::int32_t id) { return u8(9).i32(id); }
    Stream& null() { return u8(10); }
    Stream& end() { return u8(11); }

    // The order here must match the order of the type codes and values written by game().
    static constexpr const char* kGame[] = {"coinCount",   "score",     "lives",          "spells",
                                            "isFirstBoot", "loadCount", "vodromUnlocked", "RateNowNumber",
                                            "levelData",   "playSound", "playMusic"};
    // GameData with member types; `table` writes the levelData value.
    Stream& game(std::int32_t id, std::int32_t lib, const std::function<void(Stream&)>& table,
                 bool typed = true) {
        // Record type 5 carries member types and type 3 leaves them out. Without them the stream
        // itself does not say how wide each value is, so the reader has to know the members by
        // name.
        u8(typed ? 5 : 3).i32(id).str("GameData").i32(11);
        for (const char* m : kGame)
            str(m);
        if (typed) {
            // One type code per member: 0 is a primitive and 4, in the ninth place, is the
            // class-typed levelData.
            for (int t : {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0})
                u8(std::uint8_t(t));
            // Extra type info in member order, 8 for Int32 and 1 for Boolean. These are the eight
            // primitives before levelData; its class name and library id follow, then the two
            // Booleans after it.
            for (int t : {8, 8, 8, 8, 1, 8, 1, 8})
                u8(std::uint8_t(t));
            str("LevelData[]").i32(lib).u8(1).u8(1);
        }
        i32(lib);
        i32(7).i32(8).i32(3).i32(5).u8(1).i32(2).u8(0).i32(4);
        // The callback writes to this same stream in the place of the levelData value, so it can
        // supply a null, a reference or a whole inline record, and can note size() as the offset
        // of that value.
        table(*this);
        return u8(1).u8(0);
    }
    Stream& table(std::int32_t id, std::int32_t length, std::int32_t lib) {
        // A one-dimensional array record. The length comes after 1 type byte, 4 id bytes, 1 array
        // kind byte and 4 rank bytes, so at offset 10 from the start of the record. The elements
        // are not written here; the caller must add them.
        return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).str("LevelData").i32(lib);
    }
    Stream& level(std::int32_t id, std::int32_t lib, std::int32_t number, bool typed = true) {
        // Writes an unlocked level with two stars, the same entry that full(number) returns.
        u8(typed ? 5 : 3)
            .i32(id)
            .str("LevelData")
            .i32(3)
            .str("levelNumber")
            .str("isUnlocked")
            .str("starsAwarded");
        if (typed) u8(0).u8(0).u8(0).u8(8).u8(1).u8(8);
        return i32(lib).i32(number).u8(1).i32(2);
    }
    // Reuses the class layout of the object whose id is meta, so it carries no names, types or
    // library. It writes a locked level with one star, matching reused(number).
    Stream& levelLike(std::int32_t id, std::int32_t meta, std::int32_t number) {
        return u8(1).i32(id).i32(meta).i32(number).u8(0).i32(1);
    }
};

// The record that Stream::game describes, with the table given.
GameData gameWith(std::optional<std::vector<std::optional<LevelData>>> table) {
    // vodromUnlocked and playMusic are not set below because game() writes both as 0; the
    // comparison needs their defaults to be false.
    GameData d;
    d.coinCount = 7;
    d.score = 8;
    d.lives = 3;
    d.spells = 5;
    d.isFirstBoot = true;
    d.loadCount = 2;
    d.RateNowNumber = 4;
    d.playSound = true;
    d.levelData = std::move(table);
    return d;
}
LevelData full(int n) {
    return {n, true, 2};
}
LevelData reused(int n) {
    return {n, false, 1};
}

} // namespace

TEST(Nrbf, FixturesReadAsTheStandardSerializerReadsThem) {
    auto streams = fixtureStreams();
    // Stops the test from passing with nothing checked when the fixture folders are empty or
    // wrong.
    ASSERT_GE(streams.size(), 20u);
    for (const auto& dat : streams) {
        SCOPED_TRACE(dat.string());
        fs::path json = fs::path(dat).replace_extension(".json");
        EXPECT_EQ(nrbf::readGameData(readBytes(dat)), readJson(json));
    }
}

TEST(Nrbf, WriterMatchesTheStandardSerializerByteForByte) {
    for (const auto& dat : fixtureStreams()) {
        std::string name = dat.filename().string();
        // One record can be laid out in several valid ways, so equal bytes are demanded only for
        // these names. The other fixtures are covered by the reading test.
        bool standard =
            name.starts_with("std-") || name == "shipped.dat" || name == "midgame.dat" || name == "nulls.dat";
        if (!standard) continue;
        SCOPED_TRACE(name);
        GameData d = readJson(fs::path(dat).replace_extension(".json"));
        EXPECT_EQ(nrbf::writeGameData(d, kSaveLibraryName), readBytes(dat));
    }
}

TEST(Nrbf, RoundTripsEdgeRecords) {
    // The first record stays as default constructed. The second has a table with no entries, which
    // must stay distinct from having no table.
    std::vector<GameData> records(5);
    records[1].levelData.emplace();
    // 4000 nulls are too many for the null run record with a one-byte count, which ends at 255.
    records[2].levelData.emplace(4000); // one long null run
    records[3] =
        gameWith(std::vector<std::optional<LevelData>>{std::nullopt, full(1), std::nullopt, std::nullopt});
    records[4].coinCount = INT32_MIN;
    records[4].score = INT32_MAX;
    records[4].levelData.emplace(
        std::vector<std::optional<LevelData>>{LevelData{INT32_MIN, true, INT32_MAX}});
    for (const auto& d : records)
        EXPECT_EQ(nrbf::readGameData(nrbf::writeGameData(d, "x")), d);
}

// Valid streams that the standard writer does not make but another writer may.
TEST(Nrbf, AcceptsOtherValidLayouts) {
    using Table = std::vector<std::optional<LevelData>>;
    struct Case {
        const char* name;
        std::function<void(Stream&)> build;
        GameData expected;
    };
    std::vector<Case> cases = {
        {"table inline in the member, entries inline and referred back to",
         [](Stream& s) {
             // The second slot refers back to object 4 and the third borrows its class layout, so
             // the levels read are 10, 10 and 12.
             s.header().library(2).game(
                 1, 2, [](Stream& g) { g.table(3, 3, 2).level(4, 2, 10).ref(4).levelLike(5, 4, 12); });
             s.end();
         },
         gameWith(Table{full(10), full(10), reused(12)})},
        {"single-object array, forward references, libraries between records",
         [](Stream& s) {
             s.header().library(2).game(1, 2, [](Stream& g) { g.ref(3); });
             // Type 16 is an array of plain objects with no element type. The library record
             // between elements must not use up a slot: the four slots are object 5, null, object
             // 6 and object 5 again.
             s.u8(16).i32(3).i32(4).ref(5).null().library(9, "Late.Library").ref(6).ref(5);
             s.level(5, 9, 1).levelLike(6, 5, 2).end();
         },
         gameWith(Table{full(1), std::nullopt, reused(2), full(1)})},
        {"no member types, offset array with lower bound 0 and object elements",
         [](Stream& s) {
             s.header().library(2).game(
                 1, 2, [](Stream& g) { g.ref(3); }, false);
             // Array kind 3 adds a lower bound after the length, here 0, and element type 2 means
             // any object. The next line fills two of the three slots with one null run and the
             // last with a reference.
             s.u8(7).i32(3).u8(3).i32(1).i32(3).i32(0).u8(2);
             s.u8(13).u8(2).ref(4).level(4, 2, 6, false).end();
         },
         gameWith(Table{std::nullopt, std::nullopt, full(6)})},
        {"system class records for the entries, a null run of one",
         [](Stream& s) {
             s.header().library(2).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 3, 2).ref(4).null().ref(4);
             // Type 4 carries no library id, and the members come in another order than in
             // level(). The values 2, 9 and 1 must be matched by name to give level 9, unlocked,
             // with two stars.
             s.u8(4).i32(4).str("LevelData").i32(3).str("starsAwarded").str("levelNumber").str("isUnlocked");
             s.u8(0).u8(0).u8(0).u8(8).u8(8).u8(1).i32(2).i32(9).u8(1).end();
         },
         gameWith(Table{full(9), std::nullopt, full(9)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        c.build(s);
        EXPECT_EQ(nrbf::readGameData(s.b), c.expected);
    }
}

TEST(Nrbf, RefusesStreamsThatAreNotASaveRecord) {
    struct Case {
        const char* name;
        std::function<std::size_t(Stream&)> build; // returns where the fault is
        const char* reason;
    };
    auto plain = [](Stream& s) -> Stream& { return s.header().library(2); };
    std::vector<Case> cases = {
        {"another class",
         [&](Stream& s) {
             plain(s);
             // Skips the type byte and the id, so the fault is expected at the class name.
             std::size_t at = s.size() + 5;
             s.u8(5).i32(1).str("System.Diagnostics.Process").i32(0).i32(2).end();
             return at;
         },
         "neither GameData nor LevelData"},
        {"a missing member",
         [&](Stream& s) {
             plain(s);
             // 5 bytes of type and id plus 9 for the length-prefixed "GameData" lead to the member
             // count.
             std::size_t at = s.size() + 5 + 9;
             s.u8(3).i32(1).str("GameData").i32(10);
             return at;
         },
         "has 11 members, the stream declares 10"},
        {"a member of the wrong type",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.null(); }).end();
             // Repeats the same bytes as far as the member names, only to measure them. The 11
             // type codes that follow are then skipped.
             Stream t;
             t.header().library(2).u8(5).i32(1).str("GameData").i32(11);
             for (const char* m : Stream::kGame)
                 t.str(m);
             std::size_t at = t.size() + 11; // first additional info: coinCount's primitive type
             s.b[at] = 1;                    // Boolean instead of Int32
             return at;
         },
         "member 'coinCount' of GameData must be Int32"},
        {"a reference to nothing",
         [&](Stream& s) {
             plain(s);
             std::size_t at = 0;
             s.game(1, 2, [&](Stream& g) {
                 at = g.size();
                 g.ref(42);
             });
             s.end();
             return at;
         },
         "object 42, which is not in the stream"},
        {"an entry that is its own table",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 2, 2).null();
             std::size_t at = s.size();
             // The table's second slot points back to the table, so the error belongs to this
             // reference and not to the table record.
             s.ref(3).end();
             return at;
         },
         "reference cycle"},
        {"a table that is the record itself",
         [&](Stream& s) {
             plain(s);
             std::size_t at = 0;
             s.game(1, 2, [&](Stream& g) {
                 at = g.size();
                 g.ref(1);
             });
             s.end();
             return at;
         },
         "reference cycle"},
        {"a string where the table belongs",
         [&](Stream& s) {
             plain(s);
             std::size_t at = 0;
             s.game(1, 2, [&](Stream& g) {
                 at = g.size();
                 g.u8(6).i32(3).str("levels");
             });
             s.end();
             return at;
         },
         "unexpected record type 6"},
        {"a record where an entry belongs",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 1, 2);
             std::size_t at = s.size();
             s.game(4, 2, [](Stream& g) { g.null(); }).end();
             return at;
         },
         "GameData where LevelData was expected"},
        {"trailing garbage",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.null(); }).end();
             std::size_t at = s.size();
             s.u8(0);
             return at;
         },
         "bytes after the end of the message"},
        {"a huge table",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             // The offset of the length field inside the array record. The null run after it could
             // fill the table in five bytes, so the length must be refused although the elements
             // are nominally there.
             std::size_t at = s.size() + 10;
             s.table(3, 0x7fffffff, 2).u8(14).i32(0x7fffffff).end();
             return at;
         },
         "more than the stream can hold"},
        {"a huge member count",
         [&](Stream& s) {
             plain(s);
             std::size_t at = s.size() + 5 + 9;
             s.u8(3).i32(1).str("GameData").i32(0x7ffffff0);
             return at;
         },
         "the stream declares 2147483632"},
        {"a huge string",
         [&](Stream& s) {
             std::size_t at = s.header().size() + 5;
             // The five length bytes decode to 0x7fffffff, while a single character follows.
             s.u8(12).i32(2).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07).u8('x');
             return at;
         },
         "runs past the end"},
        {"a null run past the end of the table",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 4, 2).null();
             std::size_t at = s.size() + 1;
             // One of four slots is already null, so a run of four cannot fit in the remaining
             // three. The offset is that of the count byte, just after the record type.
             s.u8(13).u8(4).end();
             return at;
         },
         "does not fit the 3 slots left"},
        {"a missing root",
         [&](Stream& s) {
             s.header(9).library(2).game(1, 2, [](Stream& g) { g.null(); }).end();
             return std::size_t(1);
         },
         "root object 9 is not in the stream"},
        {"an id used twice",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 1, 2).ref(4);
             std::size_t at = s.size();
             // Id 3 already belongs to the table. The error is expected at the start of this
             // second record.
             s.level(3, 2, 0).end();
             return at;
         },
         "defined twice"},
        {"metadata that was never declared",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.ref(3); });
             s.table(3, 1, 2).ref(4);
             std::size_t at = s.size() + 5;
             s.levelLike(4, 77, 0).end();
             return at;
         },
         "class metadata 77 was not declared before"},
        {"an undeclared library",
         [&](Stream& s) {
             s.header().game(1, 5, [](Stream& x) { x.null(); }).end();
             // The first library id the reader meets is in the table's class type info.
             Stream t;
             t.header().u8(5).i32(1).str("GameData").i32(11);
             for (const char* m : Stream::kGame)
                 t.str(m);
             // After the names come 11 type codes, 8 primitive codes and 12 bytes for the prefixed
             // "LevelData[]"; the library id is next.
             return t.size() + 11 + 8 + 12;
         },
         "library 5 was not declared before"},
        {"a boolean that is neither 0 nor 1",
         [&](Stream& s) {
             plain(s).game(1, 2, [](Stream& g) { g.null(); }).end();
             // The stream ends with playSound, playMusic and the end record, one byte each.
             std::size_t at = s.size() - 3;
             s.b[at] = 2; // playSound
             return at;
         },
         "neither 0 nor 1"},
        {"another format version",
         [&](Stream& s) {
             s.u8(0).i32(1).i32(-1).i32(2).i32(0).end();
             return std::size_t(9);
         },
         "unsupported format version"},
        // A few bytes a record would otherwise cost several times their size in memory.
        {"more records than a save holds",
         [&](Stream& s) {
             s.header();
             std::size_t at = 0;
             for (std::int32_t id = 2; id < 2 + 70'000; ++id) {
                 // The loop goes on to 70,000 libraries, but the error must come at the start of
                 // the 65,601st. A change to the reader's record limit has to be followed here.
                 if (id == 2 + 65'600) at = s.size();
                 s.library(id, "L");
             }
             s.end();
             return at;
         },
         "more records than a save holds"},
        {"a level table longer than a save holds",
         [&](Stream& s) {
             plain(s);
             s.game(1, 2, [](Stream& g) { g.ref(3); });
             std::size_t at = s.size() + 10; // the table's length
             s.table(3, 200'000, 2);
             // Each null takes a byte of its own, so the stream really holds this many elements
             // and only the limit on table length can refuse it.
             for (int i = 0; i < 200'000; ++i)
                 s.null();
             s.end();
             return at;
         },
         "longer than a save holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        std::size_t at = c.build(s);
        try {
            nrbf::readGameData(s.b);
            // Does not stop the loop, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const nrbf::FormatError& e) {
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
            // The offset must match exactly, so a change to the layout written by a Stream helper
            // also needs the sums in the cases above adjusted.
            EXPECT_EQ(e.offset(), at) << e.what();
        }
    }
}

TEST(Nrbf, EveryTruncationIsAnErrorInsideTheStream) {
    for (const char* name : {"shipped.dat", "nulls.dat"}) {
        Bytes full = readBytes(fs::path(BRINDLECOVE_SHARED_FIXTURES "/nrbf") / name);
        // Runs from the empty stream to the one that lacks only its last byte.
        for (std::size_t n = 0; n < full.size(); ++n) {
            Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            try {
                nrbf::readGameData(cut);
                ADD_FAILURE() << name << " cut to " << n << " bytes read without an error";
            } catch (const nrbf::FormatError& e) {
                // An offset equal to n is allowed: it points just past the last byte, where the
                // next one was needed.
                ASSERT_LE(e.offset(), n) << e.what();
            }
        }
    }
}

TEST(Nrbf, RandomMutationsNeverGoBeyondAFormatError) {
    std::mt19937 rng(1234);
    std::vector<Bytes> seeds;
    for (const auto& p : fixtureStreams())
        if (fs::file_size(p) < 20000) seeds.push_back(readBytes(p));
    int readable = 0;
    for (int round = 0; round < 30000; ++round) {
        Bytes b = seeds[rng() % seeds.size()];
        int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // Needs a non-empty buffer, since a remainder by zero is undefined; the check at the
            // end of this loop puts a byte back if an erase removed the last one.
            std::size_t at = rng() % b.size();
            switch (rng() % 4) {
            case 0:
                b[at] = std::uint8_t(rng());
                break;
            case 1:
                b[at] ^= std::uint8_t(1u << (rng() % 8));
                break;
            case 2:
                b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), std::uint8_t(rng()));
                break;
            }
            if (b.empty()) b.push_back(0);
        }
        try {
            GameData d = nrbf::readGameData(b);
            ++readable;
            // What it reads must be writable and read back the same.
            ASSERT_EQ(nrbf::readGameData(nrbf::writeGameData(d, "x")), d);
        } catch (const nrbf::FormatError& e) {
            // Measured against the edited size, since erasing and inserting change the length. An
            // exception of another type is not caught here and fails the test.
            ASSERT_LE(e.offset(), b.size());
        }
    }
    // Without at least one readable mutation the round trip above would never have been tried.
    EXPECT_GT(readable, 0); // some edits only change values
}
