// Plays the recorded route through World_1 many times in one process and prints the resident
// memory at the start and the end: a level's leftovers would grow it run after run.
// Usage: world_1_soak [RUNS]   (1000 by default; see the README)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1000;
    char dataDir[] = "/tmp/brindlecove-soak-XXXXXX";
    if (!mkdtemp(dataDir)) return 1;
    setenv("BRINDLECOVE_DATA_DIR", dataDir, 1);

    const engine::Replay route = engine::Replay::load(BRINDLECOVE_SOURCE_ASSETS "/../tests/replays/World_1.input");
    const unsigned long long framesPerRun = route.lastFrame() + 120;
    constexpr float kFrameStep = 1.0f / 60.0f;

    engine::Engine engine;
    engine.random().reseed(1);
    app::Options options;
    options.headless = true;
    app::boot(engine, options);
    engine.runFrame(kFrameStep);

    int completed = 0;
    long startKb = 0;
    for (int run = 1; run <= runs; ++run) {
        engine.loadScene("World_1");
        engine.runFrame(kFrameStep); // the load happens at the end of this frame
        auto input = std::make_unique<RunInput>(route, engine.frameCount() + 1);
        engine.setInputSource(input.get());
        for (unsigned long long f = 0; f < framesPerRun; ++f) engine.runFrame(kFrameStep);
        engine.setInputSource(nullptr);
        auto play = engine.report(false)["play"];
        if (play.is_object() && play["levelComplete"]["active"] == true) ++completed;
        if (run == 1) {
            engine::WriteBehind::shared().flush();
            startKb = residentKb();
            std::printf("after run 1: RSS %ld KB\n", startKb);
        } else if (run % 100 == 0) {
            std::printf("after run %d: RSS %ld KB\n", run, residentKb());
        }
        std::fflush(stdout);
    }
    engine::WriteBehind::shared().flush();
    long endKb = residentKb();
    std::printf("runs %d, completed %d; RSS at the start %ld KB, at the end %ld KB (%+ld KB)\n", runs, completed,
                startKb, endKb, endKb - startKb);
    std::string cleanup = std::string("rm -rf ") + dataDir;
    if (std::system(cleanup.c_str()) != 0) return 1;
    return completed == runs ? 0 : 1;
}
