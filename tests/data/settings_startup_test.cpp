// The stored settings as the game's own start-up finds them: the real game run on a data folder
// holding a player's save and settings in every shape a disk, a kill or a hand can leave them,
// and killed at each of its file operations on the way. Whatever happens, the player's save stays
// and the settings come back from their last good copy when there is one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "data/save_serializer.hpp"
#include "support/command.hpp"
#include "support/save_sandbox.hpp"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A player part-way through the game.
Bytes progressedSave() {
    GameData d = nrbf::readGameData(readAll(BRINDLECOVE_BUILD_ASSETS "/StreamingAssets/game.dat"));
    d.coinCount = 777;
    d.isFirstBoot = false;
    d.level(1)->starsAwarded = 3;
    d.level(11)->isUnlocked = true;
    return SaveSerializer().Serialize(d);
}

// What an installation's settings hold after some play: its markers and a wizard bought.
const std::string kGoodSettings = R"({"Crowne": 0, "HASPLAYGAMEBEFORE": 0, "Mubu": 0, "RATEAGAINNNIIIVVXXAAF": 0,
 "Rodwe": 1, "Scarte": 0, "Timene": 0, "UPDATE": 0, "UPDATECOINS": 0, "Vodrom": 0, "Whilot": 0, "Yoste": 1})";

struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> settings; // makes settings.json (and its copy) as found
    bool copyHolds;                                    // the copy's values are the ones that come back
};

void withCopy(const fs::path& dir) { writeText(dir / "settings.json.last-good", kGoodSettings); }

const std::vector<Case> kCases = {
    {"ordinary start", [](const fs::path& d) {
         writeText(d / "settings.json", kGoodSettings);
         withCopy(d);
     }, true},
    {"settings missing", [](const fs::path& d) { withCopy(d); }, true},
    {"settings emptied", [](const fs::path& d) {
         writeText(d / "settings.json", "{}");
         withCopy(d);
     }, true},
    {"a key name damaged",
     [](const fs::path& d) {
         std::string s = kGoodSettings;
         s.replace(s.find("\"UPDATE\""), 8, "\"TPDATE\"");
         writeText(d / "settings.json", s);
         withCopy(d);
     },
     true},
    {"settings cut short",
     [](const fs::path& d) {
         writeText(d / "settings.json", kGoodSettings.substr(0, 40));
         withCopy(d);
     }, true},
    {"a folder as settings", [](const fs::path& d) {
         fs::create_directory(d / "settings.json");
         withCopy(d);
     }, true},
    {"a named pipe as settings",
     [](const fs::path& d) {
         ::mkfifo((d / "settings.json").c_str(), 0644);
         withCopy(d);
     },
     true},
    {"a named pipe as the copy",
     [](const fs::path& d) {
         writeText(d / "settings.json", kGoodSettings.substr(0, 40));
         ::mkfifo((d / "settings.json.last-good").c_str(), 0644);
     },
     false},
    {"cut short with no copy", [](const fs::path& d) { writeText(d / "settings.json", kGoodSettings.substr(0, 40)); },
     false},
};

struct GameRun {
    int status;
    std::string output;
};

// One start of the game on the folder, killed at its Nth file operation when N > 0.
GameRun start(const fs::path& dir, long killAt = 0) {
    std::string cmd = "timeout 20 env SDL_AUDIODRIVER=dummy ";
    if (killAt > 0) // (a sanitizer build's runtime would want to come first: it needn't here)
        cmd += "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" BRINDLECOVE_KILL_AT_LIBRARY
               " BRINDLECOVE_KILL_AT=" + std::to_string(killAt) + " ";
    cmd += std::string(BRINDLECOVE_BINARY) + " --headless --frames 3 --data-dir " + dir.string() + " 2>&1";
    auto r = testing_support::runCommand(cmd);
    return {r.status, r.output};
}

// A run the kill ended: timeout passes on the signal as 128 + 9.
bool killed(const GameRun& r) { return r.status == 137; }

nlohmann::json settingsOf(const fs::path& dir) {
    auto j = nlohmann::json::parse(readAll(dir / "settings.json"), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
}

void expectProgressKept(const fs::path& dir, const Case& c, const Bytes& save) {
    EXPECT_TRUE(readAll(dir / "game.dat") == save) << "the player's save";
    EXPECT_FALSE(fs::exists(dir / "game.dat.before-update")) << "no update path";
    nlohmann::json s = settingsOf(dir);
    for (const char* marker : {"UPDATE", "UPDATECOINS", "HASPLAYGAMEBEFORE", "RATEAGAINNNIIIVVXXAAF"})
        EXPECT_TRUE(s.contains(marker)) << marker << " in " << s.dump();
    EXPECT_EQ(s.value("Yoste", 0), c.copyHolds ? 1 : 0) << s.dump();
    EXPECT_EQ(s.value("Rodwe", 0), 1) << s.dump();
    for (const auto& f : fs::directory_iterator(dir))
        EXPECT_FALSE(f.path().extension() == ".writing") << f.path() << ": a killed write's leftover";
}

class StartUpSettings : public ::testing::Test {
  protected:
    fs::path fresh(const Case& c, const Bytes& save) {
        fs::path dir = fs::path(sandbox.root) / ("run" + std::to_string(runs++));
        fs::create_directories(dir);
        std::ofstream(dir / "game.dat", std::ios::binary).write(reinterpret_cast<const char*>(save.data()),
                                                                static_cast<std::streamsize>(save.size()));
        c.settings(dir);
        return dir;
    }
    testing_support::SaveSandbox sandbox;
    int runs = 0;
};

} // namespace

TEST_F(StartUpSettings, ThePlayersSaveStaysAndTheLastGoodCopyComesBack) {
    const Bytes save = progressedSave();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::path dir = fresh(c, save);
        GameRun r = start(dir);
        ASSERT_EQ(r.status, 0) << r.output;
        expectProgressKept(dir, c, save);
        r = start(dir);
        ASSERT_EQ(r.status, 0) << r.output;
        expectProgressKept(dir, c, save);
    }
}

// A kill at any file operation of the start-up, then the next start: nothing of the player's lost.
TEST_F(StartUpSettings, AKillAtAnyPointOfTheStartUpLosesNothing) {
    const Bytes save = progressedSave();
    long points = 0;
    for (const Case& c : kCases) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(c.name) + ", killed at file operation " + std::to_string(n));
            fs::path dir = fresh(c, save);
            GameRun r = start(dir, n);
            if (!killed(r)) {
                ASSERT_EQ(r.status, 0) << r.output;
                break;
            }
            ++points;
            r = start(dir);
            ASSERT_EQ(r.status, 0) << r.output;
            expectProgressKept(dir, c, save);
            ASSERT_LT(n, 1000) << "a start-up that never ends its file operations";
        }
    }
    EXPECT_GT(points, 0) << "the start-ups were never killed";
}
