// The headless runner as a whole process: reports, replays and repeatability.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/replay.hpp"
#include "support/command.hpp"
#include "support/scratch.hpp"

namespace {

// Starts the game binary as a child process and judges it by its exit status, the text it prints
// and the files it leaves behind. Several tests write an input file into their own scratch folder,
// pass its path through run() and parse the captured JSON. run() keeps one data folder for the
// whole test program, so its calls share whatever saves are there. Tests that need stderr or a
// data folder of their own build the command line themselves. The input grammar is checked in this
// process through Replay::parse.
std::pair<int, std::string> run(const std::string& args) {
    // The first scene writes the save: keep it out of the player's data folder.
    static testing_support::Scratch data;
    // The variable prefix and the redirection need a shell, which also splits args at spaces, so
    // paths passed in must hold none. Dropping stderr keeps log lines out of the text that callers
    // parse as JSON.
    std::string cmd = "BRINDLECOVE_DATA_DIR=" + data.root() + " " + std::string(BRINDLECOVE_BINARY) + " " + args +
                      " 2>/dev/null";
    auto [status, out] = testing_support::runCommand(cmd);
    return {status, out};
}

TEST(Runner, TheSameInputGivesTheSameReportByteForByte) {
    testing_support::Scratch s;
    s.write("walk.input", "# walk right, jump twice\n1 axis Horizontal 1\n30 tap Jump\n50 tap Jump\n80 axis Horizontal 0\n");
    // Without --frames the input file sets the length of the run; its last event is on frame 80.
    std::string args = "--headless --start-at examples/physics_contacts.json --input " + s.root() + "/walk.input --report";
    auto [rc1, a] = run(args);
    auto [rc2, b] = run(args);
    ASSERT_EQ(rc1, 0) << a;
    EXPECT_EQ(a, b);
    auto report = nlohmann::json::parse(a);
    EXPECT_EQ(report["frames"], 80 + 120) << "input length plus 120 frames";
    EXPECT_EQ(report["scene"], "physics_contacts");
    ASSERT_TRUE(report["objects"].is_array());
    // On an empty array this non-const access appends a null, and contains() on null is false, so
    // the key checks fail instead of reading past the end.
    auto& first = report["objects"][0];
    for (auto key : {"name", "tag", "layer", "active", "position"}) EXPECT_TRUE(first.contains(key)) << key;
}

TEST(Runner, TheFieldDumpListsBehavioursWithTheirConfiguration) {
    auto [rc, out] = run("--headless --frames 2 --start-at examples/physics_contacts.json --report-fields");
    ASSERT_EQ(rc, 0);
    auto report = nlohmann::json::parse(out);
    // Stays null if no object is called "player"; the is_array() check then stops the test before
    // the loop.
    nlohmann::json player;
    for (auto& o : report["objects"])
        if (o["name"] == "player") player = o;
    ASSERT_TRUE(player["behaviours"].is_array());
    // Without this flag a report lacking ExampleMover would pass, because the checks inside the
    // loop would not run.
    bool found = false;
    for (auto& b : player["behaviours"])
        if (b["type"] == "ExampleMover") {
            found = true;
            EXPECT_EQ(b["speed"], 4.0);
            EXPECT_EQ(b["jumpForce"], 350.0);
        }
    EXPECT_TRUE(found);
}

TEST(Runner, RecordingWritesAReplayThatPlaysBackTheSame) {
    testing_support::Scratch s;
    s.write("in.input", "1 axis Horizontal -1\n10 down Jump\n12 up Jump\n20 key Escape\n25 click 100 200\n");
    // 40 frames reach past the last event on frame 25, so the whole input falls inside the
    // recorded run.
    auto [rc, out] = run("--headless --frames 40 --input " + s.root() + "/in.input --record " + s.root() + "/rec.input");
    ASSERT_EQ(rc, 0);
    auto original = engine::Replay::load(s.root() + "/in.input");
    auto recorded = engine::Replay::load(s.root() + "/rec.input");
    // Compares the parsed events written out again by format(), not the bytes of the two files.
    EXPECT_EQ(original.format(), recorded.format());
}

// What the route tool reads: one line per frame, in frame order, with the moving bodies; and the
// frame figures of a headless run.
TEST(Runner, TraceAndStatsOfAHeadlessRun) {
    testing_support::Scratch s;
    s.write("walk.input", "1 axis Horizontal 1\n30 tap Jump\n");
    // --frames decides the length here: 60 trace lines are expected, although the last event is on
    // frame 30.
    auto [rc, out] = run("--headless --frames 60 --start-at examples/physics_contacts.json --input " + s.root() +
                         "/walk.input --trace " + s.root() + "/run.trace --stats " + s.root() + "/run.stats --report");
    ASSERT_EQ(rc, 0) << out;
    auto report = nlohmann::json::parse(out);
    std::ifstream trace(s.root() + "/run.trace");
    std::string line;
    nlohmann::json last;
    int n = 0;
    while (std::getline(trace, line)) {
        last = nlohmann::json::parse(line);
        // Counting up before the comparison makes the first line frame 1 and catches gaps, repeats
        // and swapped lines. A trace that can't be opened leaves n at 0 and fails the count after
        // the loop.
        EXPECT_EQ(last["frame"], ++n);
    }
    EXPECT_EQ(n, 60);
    EXPECT_EQ(last["scene"], "physics_contacts");
    bool player = false;
    for (auto& m : last["movers"])
        if (m[0] == "player") {
            player = true;
            for (auto& o : report["objects"])
                if (o["name"] == "player") {
                    // Exact equality, without a tolerance: m[1] is the x position in the trace and
                    // must be the same number the report gives.
                    EXPECT_EQ(m[1], o["position"][0]) << "the last line is the final state";
                }
        }
    EXPECT_TRUE(player) << "the player's body moves";

    std::ifstream statsFile(s.root() + "/run.stats");
    // Parsing a stream that failed to open would throw, so the missing file is reported here
    // first.
    ASSERT_TRUE(statsFile);
    auto stats = nlohmann::json::parse(statsFile);
    EXPECT_EQ(stats["sceneFrames"], 60);
    EXPECT_GE(stats["workMs"]["p99"].get<double>(), stats["workMs"]["p50"].get<double>());
    EXPECT_GE(stats["wallMs"]["mean"].get<double>(), stats["workMs"]["mean"].get<double>()) << "wall time holds the work";
}

TEST(Runner, BadCommandLinesAndInputFilesFailClearly) {
    testing_support::Scratch s;
    // The second line goes back from frame 1 to frame 0. Events must not go backwards, though
    // several may share a frame.
    s.write("bad.input", "1 axis Horizontal 1\n0 tap Jump\n");
    EXPECT_NE(run("--headless --frames x").first, 0);
    EXPECT_NE(run("--bogus").first, 0);
    EXPECT_NE(run("--headless --frames 1 --start-at NoSuchScene").first, 0);
    EXPECT_NE(run("--headless --input " + s.root() + "/bad.input").first, 0);
    EXPECT_THROW(engine::Replay::parse("5 tap Jump\n3 tap Jump\n"), std::runtime_error);
    EXPECT_THROW(engine::Replay::parse("1 wiggle\n"), std::runtime_error);
}

// A recording is someone else's file: what the game's input can't give is refused with the line,
// so a mistyped name doesn't play as nothing and a far frame doesn't make a run endless.
TEST(Runner, InputFilesRefuseWhatTheInputCantGive) {
    struct Bad {
        const char* text;
        const char* error;
    };
    for (Bad b : {Bad{"1 tap Jump\n9223372036854775807 tap Jump\n", "line 2: frame numbers go up to"},
                  Bad{"99999999999999999999 tap Jump\n", "line 1: frame numbers go up to"},
                  Bad{"1 axis Horizontl 1\n", "line 1: unknown axis \"Horizontl\""},
                  Bad{"1 axis Horizontal 2\n", "line 1: axis values go from -1 to 1"},
                  Bad{"1 axis Horizontal nan\n", "line 1: expected: axis <name> <value>"},
                  Bad{"1 tap Jmup\n", "line 1: unknown button \"Jmup\""},
                  Bad{"# ok\n2 down Fire2\n", "line 2: unknown button \"Fire2\""},
                  Bad{"1 key Escpae\n", "line 1: unknown key \"Escpae\""},
                  Bad{"1 pointer down 10 20 junk\n", "line 1: expected a finger id"},
                  Bad{"1 pointer down 10 20 1 junk\n", "line 1: unexpected \"junk\""},
                  Bad{"1 click 10 1e39\n", "line 1: expected: click <x> <y>"}}) {
        SCOPED_TRACE(b.text);
        try {
            engine::Replay::parse(b.text);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.error), std::string::npos) << e.what();
        }
    }
    // What the game's own input gives is all accepted.
    auto ok = engine::Replay::parse("1 axis Horizontal -0.5\n2 tap Jump\n3 down Fire1\n4 up Fire1\n"
                                    "5 key Escape\n5 key Pause\n5 key P\n5 key Back\n5 key F3\n5 key F11\n"
                                    "5 key F12\n6 key FocusLost\n6 key FocusGained\n6 key Background\n"
                                    "6 key Foreground\n7 pointer move 1 2\n8 pointer up 1 2 3\n"
                                    "10000000 tap Jump\n");
    // A tap lasts into the following frame, so one on frame 10000000 ends the input at 10000001.
    EXPECT_EQ(ok.lastFrame(), 10000001u);

    testing_support::Scratch s;
    s.write("far.input", "1 tap Jump\n9223372036854775807 tap Jump\n");
    // No --frames here: an accepted file would set the run's length from its huge frame number.
    auto [rc, out] = run("--headless --input " + s.root() + "/far.input");
    EXPECT_EQ(rc, 1);
}

} // namespace

namespace {

// A save refused in the last frames can't be shown in the game any more: the log still tells it,
// whichever frame the writer was on when the run ended.
TEST(Runner, ASaveRefusedAsTheGameEndsIsLogged) {
    for (int frames : {1, 2, 3, 4}) {
        SCOPED_TRACE(frames);
        // A new folder for each length, so the directory below can be created again and no earlier
        // log is read.
        testing_support::Scratch data;
        std::filesystem::create_directory(data.root() + "/game.dat"); // stands for any refused write
        std::string err = data.root() + "/stderr.txt";
        // run() can't be used here, as it throws stderr away and shares its data folder with other
        // tests.
        std::string cmd = "BRINDLECOVE_DATA_DIR=" + data.root() + " " + std::string(BRINDLECOVE_BINARY) +
                          " --headless --frames " + std::to_string(frames) + " >/dev/null 2>" + err;
        int status = std::system(cmd.c_str());
        // std::system returns a wait status, which has to be unpacked to get the exit code. A
        // refused save must not change that code.
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the run itself went through";
        std::ifstream in(err);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(log.find(data.root() + "/game.dat"), std::string::npos) << log;
        // The system's own text for writing to a directory; it shows that the log passes on the
        // cause as well as the path.
        EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    }
}

} // namespace

// A broken map started by its scene name stops the run as a broken map path does: exit 1 and one
// line naming the file and the place.
TEST(Runner, ABrokenLevelStartedByNameStopsTheRunNamingTheFile) {
    struct Case {
        const char* what;
        std::string from, to, says;
    };
    // The two cases fail at different stages. 1e400 is too large even for a double, so the error
    // gives a line in the text; "wide" is valid JSON and is refused only when the width is read as
    // a number. Each "from" must match the map's text exactly, or nothing is replaced and the copy
    // stays whole.
    const std::vector<Case> cases = {
        {"a number beyond any float", "\"width\": 264,", "\"width\": 1e400,", "at line"},
        {"a width in words", "\"width\": 264,", "\"width\": \"wide\",", "expected \"width\" as a number"},
    };
    std::ifstream in(BRINDLECOVE_SOURCE_ASSETS "/levels/World_1.tmj");
    const std::string map((std::istreambuf_iterator<char>(in)), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::Scratch assets, data;
        std::string broken = map;
        // Replaces each occurrence. The search resumes at the replaced spot, so "to" must not
        // contain "from", or the loop would not end.
        for (auto at = broken.find(c.from); at != std::string::npos; at = broken.find(c.from, at))
            broken.replace(at, c.from.size(), c.to);
        assets.write("levels/World_1.tmj", broken);
        // The scene name and the map path must lead to the same message, with the path relative to
        // the assets folder.
        for (const char* start : {"World_1", "levels/World_1.tmj"}) {
            // stderr is merged into the output because the checks below look for the error line
            // there.
            auto [status, out] = testing_support::runCommand(
                "BRINDLECOVE_ASSETS=" + assets.root() + " BRINDLECOVE_DATA_DIR=" + data.root() + " " +
                BRINDLECOVE_BINARY + " --headless --frames 5 --start-at " + start + " 2>&1");
            EXPECT_EQ(status, 1) << start << ": " << out;
            EXPECT_NE(out.find("brindlecove: levels/World_1.tmj:"), std::string::npos) << start << ": " << out;
            EXPECT_NE(out.find(c.says), std::string::npos) << start << ": " << out;
        }
    }
}
