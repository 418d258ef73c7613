// The save tool as a player or a tester runs it.
#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/game_data_json.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "platform/os/files.hpp"
#include "support/command.hpp"
#include "support/scratch.hpp"

namespace {

struct ToolRun {
    int status;
    std::string output; // standard output and error together
};

// The arguments reach the shell unquoted, so one string can carry several words, and a path in it
// must hold no spaces. With /dev/null as input, a tool that tried to read it would get end of file
// at once instead of hanging the test.
ToolRun tool(const std::string& args) {
    std::string command = std::string(BRINDLECOVE_SAVE_TOOL) + " " + args + " 2>&1 </dev/null";
    auto [status, out] = testing_support::runCommand(command);
    return {status, out};
}

const std::string kFixtures = BRINDLECOVE_SHARED_FIXTURES "/nrbf";

} // namespace

TEST(SaveTool, DumpWriteAndCheckRoundTrip) {
    testing_support::Scratch dir;
    ToolRun dump = tool("dump " + kFixtures + "/midgame.dat");
    ASSERT_EQ(dump.status, 0) << dump.output;
    auto expected = engine::files::read(kFixtures + "/midgame.json", 1u << 20);
    // Compared as parsed values, so spacing and the order of members don't matter. Error output is
    // mixed into the same string, so a stray warning would break the parse.
    EXPECT_EQ(nlohmann::json::parse(dump.output), nlohmann::json::parse(expected->begin(), expected->end()));

    dir.write("record.json", dump.output);
    ToolRun write = tool("write " + dir.root() + "/record.json " + dir.root() + "/game.dat");
    ASSERT_EQ(write.status, 0) << write.output;
    // Stricter than an equal record: the writer has to reproduce the fixture byte for byte from
    // the JSON alone.
    EXPECT_EQ(*engine::files::read(dir.root() + "/game.dat", 1u << 20),
              *engine::files::read(kFixtures + "/midgame.dat", 1u << 20));
    ToolRun check = tool("check " + dir.root() + "/game.dat");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("100 level entries"), std::string::npos) << check.output;

    ToolRun help = tool("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"dump FILE", "write JSON FILE", "check FILE"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

TEST(SaveTool, BadInputIsAnErrorWithItsPlaceAndNeverACrash) {
    testing_support::Scratch dir;
    // The length is given because the text starts with a zero byte, where a plain C string would
    // end and leave the file empty. All 18 bytes are read before the stream runs out, hence "byte
    // 18" below.
    dir.write("garbage.dat", std::string("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0\x0c", 18));
    // Each write case below aims at this one file, so a single look at it after the loop covers
    // them all.
    dir.write("game.dat", "keep me");
    dir.write("missing-member.json", R"({"coinCount": 1})");
    dir.write("wrong-type.json", R"({"coinCount": 1, "score": 0, "lives": 3, "spells": 5, "isFirstBoot": 1,
        "loadCount": 0, "vodromUnlocked": false, "RateNowNumber": 0, "levelData": null,
        "playSound": true, "playMusic": true})");
    // These 14 bytes stop where the value should begin, which is the "byte 14" expected below.
    dir.write("broken.json", "{\"coinCount\": ");
    // More level entries than the game reads: the tool must not write a save the game refuses.
    std::string huge = R"({"coinCount": 1, "score": 0, "lives": 3, "spells": 5, "isFirstBoot": false,
        "loadCount": 0, "vodromUnlocked": false, "RateNowNumber": 0, "playSound": true, "playMusic": true,
        "levelData": [)";
    // The first entry gets no comma in front, since JSON allows none there and the file would then
    // fail as broken JSON, not for its number of levels.
    for (int i = 0; i < 100000; ++i)
        huge += std::string(i ? "," : "") + "null";
    dir.write("too-many-levels.json", huge + "]}");
    // Status 1 means the command was understood but its file failed, 2 that the command line
    // itself was wrong. The text is looked for anywhere in the output.
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // The closing slash lets file names be appended, and on its own the string names the folder,
    // which serves as the "not a regular file" case.
    std::string d = dir.root() + "/";
    for (const Case& c : {
             Case{"check " + d + "garbage.dat", 1, "byte 18: stream ends early"},
             Case{"dump " + d + "garbage.dat", 1, "byte 18"},
             Case{"check " + d + "none.dat", 1, "none.dat"},
             Case{"check " + d, 1, "not a regular file"},
             Case{"write " + d + "missing-member.json " + d + "game.dat", 1, "/score: member missing"},
             Case{"write " + d + "wrong-type.json " + d + "game.dat", 1, "/isFirstBoot: true or false"},
             Case{"write " + d + "broken.json " + d + "game.dat", 1, "not JSON: byte 14"},
             Case{"write " + d + "too-many-levels.json " + d + "game.dat", 1, "the game would not read it"},
             Case{"frobnicate", 2, "unknown command"},
             Case{"dump", 2, "dump takes one FILE"},
             Case{"", 2, "no command"},
         }) {
        SCOPED_TRACE(c.args);
        ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        // Many cases share status 1, so the text is what shows that the tool stopped for the
        // case's own reason.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_EQ(*engine::files::read(d + "game.dat", 100),
              std::vector<std::uint8_t>({'k', 'e', 'e', 'p', ' ', 'm', 'e'}))
        << "a failed write leaves the file as it was";
}
