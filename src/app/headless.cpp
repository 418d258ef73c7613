#include "app/headless.hpp"

#include <cstdio>
#include <iostream>
#include <memory>

#include "app/boot.hpp"
#include "app/input_setup.hpp"
#include "platform/core/engine.hpp"

namespace app {

int runHeadless(const Options& options) {
    constexpr float kFrameStep = 1.0f / 60.0f;
    engine::Engine engine;
    engine.random().reseed(options.seed.value_or(1));

    InputSetup input(options, nullptr);
    engine.setInputSource(input.source());
    const unsigned long long frames = input.frames();

    boot(engine, options);
    for (unsigned long long i = 0; i < frames; ++i) engine.runFrame(kFrameStep);

    input.finish(options);
    if (options.report) std::cout << engine.report(options.reportFields).dump(2) << std::endl;
    return 0;
}

} // namespace app
