/*
 * Plays a whole run in one loop without a window: it seeds the engine, picks the input, boots the
 * first scene, steps the frames and then writes whatever outputs the options ask for. The step is
 * constant and both seeds fall back to 1, so game time and random choices don't depend on the
 * machine's speed. An output that can't be written throws, and main turns that into exit status 1.
 */
#include "app/headless.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/boot.hpp"
#include "app/input_setup.hpp"
#include "app/run_stats.hpp"
#include "app/run_trace.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"
#include "platform/os/links.hpp"
#include "platform/os/share_sheet.hpp"
#include "platform/render/renderer.hpp"
#include "platform/storage/write_behind.hpp"

namespace app {

namespace {
// The last frame drawn by SDL's software renderer at 1280x720, no display needed.
void saveSoftwareScreenshot(engine::Engine& engine, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (sdl) {
        {
            // The inner block ends this object's life before SDL_DestroyRenderer, so its
            // destructor still finds a live SDL renderer.
            engine::Renderer renderer(sdl);
            renderer.draw(engine);
            ok = engine::saveScreenshot(sdl, file);
        }
        SDL_DestroyRenderer(sdl);
    }
    if (surface) SDL_FreeSurface(surface);
    // Thrown only after both SDL objects are released. A surface or renderer that could not be
    // created also ends here, as ok stays false.
    if (!ok) throw std::runtime_error("can't save the screenshot \"" + file + "\": " + SDL_GetError());
}
} // namespace

int runHeadless(const Options& options) {
    constexpr float kFrameStep = 1.0f / 60.0f;
    engine::Engine engine;
    engine.random().reseed(options.seed.value_or(1));
    engine.setSceneSeed(options.seed.value_or(1));
    engine::WriteBehind::shared().setRepeatable(true);

    InputSetup input(options, nullptr);
    engine.setInputSource(input.source());
    const unsigned long long frames = input.frames();

    std::unique_ptr<RunTrace> trace;
    if (!options.traceFile.empty()) trace = std::make_unique<RunTrace>(options.traceFile);
    RunStats stats;
    // No system here to take a link or a shared text: both go to the debug channel, and the share
    // counts as copied, as on the desktop.
    engine::os::setLinkOpener([](const std::string& url) {
        engine::debugLog("link: " + url);
        return true;
    });
    engine::os::setShareSheet([](const engine::os::ShareRequest& r) {
        engine::debugLog("shared: " + r.text);
        return engine::os::ShareOutcome::Copied;
    });
    boot(engine, options);
    // With 120 frames the game advances two seconds, however long that takes to compute; a quit
    // request ends it sooner.
    for (unsigned long long i = 0; i < frames && !engine.quitRequested(); ++i) {
        // Copied before the step, since the frame may change the active scene and the stats take
        // both names.
        const std::string scene = engine.activeScene().name;
        double begun = RunStats::nowMs();
        engine.runFrame(kFrameStep);
        if (i == 0) checkStartAt(engine, options);
        // The game's own work a frame (no drawing, no waiting for the display).
        if (!options.statsFile.empty()) stats.frame(scene, engine.activeScene().name, RunStats::nowMs() - begun);
        if (trace) trace->frame(engine);
    }
    if (!options.screenshotFile.empty()) saveSoftwareScreenshot(engine, options.screenshotFile);

    // Flushed before the stats are written, so the throw for an unwritable stats file can't come
    // ahead of the saves.
    finishSaves();
    input.finish(options);
    if (!options.statsFile.empty() && !stats.write(options.statsFile, engine.activeScene().name))
        throw std::runtime_error("can't write the stats \"" + options.statsFile + "\"");
    if (options.report) std::cout << engine.report(options.reportFields).dump(2) << std::endl;
    return 0;
}

} // namespace app
