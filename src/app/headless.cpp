#include "app/headless.hpp"

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/boot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/replay.hpp"

namespace app {

int runHeadless(const Options& options) {
    constexpr float kFrameStep = 1.0f / 60.0f;
    engine::Engine engine;
    engine.random().reseed(options.seed.value_or(1));

    std::unique_ptr<engine::ReplaySource> replay;
    unsigned long long frames = options.frames.value_or(0);
    if (!options.inputFile.empty()) {
        auto r = engine::Replay::load(options.inputFile);
        if (!options.frames) frames = r.lastFrame() + 120;
        replay = std::make_unique<engine::ReplaySource>(std::move(r));
    }
    engine::RecordingSource recorder(replay.get());
    engine.setInputSource(options.recordFile.empty() ? static_cast<engine::InputSource*>(replay.get()) : &recorder);

    boot(engine, options);
    for (unsigned long long i = 0; i < frames; ++i) engine.runFrame(kFrameStep);

    if (!options.recordFile.empty()) recorder.recording().save(options.recordFile);
    if (options.report) std::cout << engine.report(options.reportFields).dump(2) << std::endl;
    return 0;
}

} // namespace app
