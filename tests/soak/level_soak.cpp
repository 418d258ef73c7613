// Plays the recorded routes of all ten levels back to back in one process, as a player going
// through the game does, and prints the resident memory at the start and the end: a level's
// leftovers would grow it run after run. Each route is fed as a real run feeds it: its frame 1 is
// the frame whose end loads the level.
// Usage: level_soak [RUNS]   (level runs, 1000 by default: World_1, World_2, ... World_10, World_1, ...)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/boot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/replay.hpp"
#include "platform/storage/write_behind.hpp"

namespace {

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value;
        if (key == "VmRSS:" && status >> value) return value;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}

// A recording counts frames from the start of its run; the engine's count goes on across runs.
class RunInput : public engine::InputSource {
  public:
    RunInput(const engine::Replay& replay, unsigned long long firstFrame)
        : source_(replay), before_(firstFrame - 1) {}
    void poll(engine::Input& input, unsigned long long frame) override { source_.poll(input, frame - before_); }

  private:
    engine::ReplaySource source_;
    unsigned long long before_;
};

struct Level {
    std::string scene;
    engine::Replay route;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    char dataDir[] = "/tmp/brindlecove-soak-XXXXXX";
    if (!mkdtemp(dataDir)) return 1;
    setenv("BRINDLECOVE_DATA_DIR", dataDir, 1);

    std::vector<Level> levels;
    for (int n = 1; n <= 10; ++n) {
        std::string scene = "World_" + std::to_string(n);
        levels.push_back({scene, engine::Replay::load(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/" + scene + ".input")});
    }
    constexpr float kFrameStep = 1.0f / 60.0f;

    engine::Engine engine;
    engine.random().reseed(1);
    engine.setSceneSeed(1); // as the headless runner does
    app::Options options;
    options.headless = true;
    app::boot(engine, options);
    engine.runFrame(kFrameStep);

    std::map<std::string, int> completed;
    int allCompleted = 0;
    long startKb = 0;
    for (int run = 1; run <= runs; ++run) {
        const Level& level = levels[static_cast<std::size_t>(run - 1) % levels.size()];
        // As in a run started with --start-at: route frame 1 is the frame whose end loads the level.
        auto input = std::make_unique<RunInput>(level.route, engine.frameCount() + 1);
        engine.setInputSource(input.get());
        engine.loadScene(level.scene);
        const unsigned long long framesPerRun = level.route.lastFrame() + 120;
        for (unsigned long long f = 0; f < framesPerRun; ++f) engine.runFrame(kFrameStep);
        engine.setInputSource(nullptr);
        auto play = engine.report(false)["play"];
        if (play.is_object() && play["levelComplete"]["active"] == true) {
            ++completed[level.scene];
            ++allCompleted;
        } else {
            std::printf("run %d: %s did not finish\n", run, level.scene.c_str());
        }
        if (run == static_cast<int>(levels.size()) || (run == runs && runs < static_cast<int>(levels.size()))) {
            engine::WriteBehind::shared().flush();
            startKb = residentKb();
            std::printf("after run %d: RSS %ld KB\n", run, startKb);
        } else if (run % 100 == 0) {
            std::printf("after run %d: RSS %ld KB\n", run, residentKb());
        }
        std::fflush(stdout);
    }
    engine::WriteBehind::shared().flush();
    long endKb = residentKb();
    for (const Level& level : levels)
        std::printf("%s: %d finished\n", level.scene.c_str(), completed[level.scene]);
    std::printf("runs %d, completed %d; RSS after the first round %ld KB, at the end %ld KB (%+ld KB)\n", runs,
                allCompleted, startKb, endKb, endKb - startKb);
    std::string cleanup = std::string("rm -rf ") + dataDir;
    if (std::system(cleanup.c_str()) != 0) return 1;
    return allCompleted == runs ? 0 : 1;
}
