#include "app/windowed.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/boot.hpp"
#include "app/frame_pacer.hpp"
#include "app/input_setup.hpp"
#include "app/page_layout.hpp"
#include "app/run_stats.hpp"
#include "app/web_loop.hpp"
#include "platform/ads/built_in_ad_network.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/mixer_audio.hpp"
#include "platform/audio/mixer_library.hpp"
#include "platform/compat/threads.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/os/web_page.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/storage/write_behind.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {

constexpr float kStepSeconds = 1.0f / 60.0f; // the headless runner's step
constexpr std::chrono::nanoseconds kStep{16'666'667};

// A phone may end a game in the background without another word, and these events arrive on the
// system's thread before the loop would see them: the queued saves go to disk at once.
int flushSavesWhenLeaving(void*, SDL_Event* e) {
    if (e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_TERMINATING)
        engine::WriteBehind::shared().flush();
    return 1;
}

// The pictures the first frame of the loaded scene shows, rasterised on other threads from now on.
// A renderer on a scratch surface of the window's size names them: the engine knows nothing of the
// screen, so they are those the window's first frame will ask for (any it asks for besides are
// made then as always). Not where the window's size isn't known before it is open (phones), nor
// without threads.
std::unique_ptr<engine::PicturesAhead> picturesAhead(engine::Engine& engine, const engine::Window::Settings& ws) {
#if defined(__ANDROID__)
    return nullptr;
#else
    if (!engine::kHasThreads) return nullptr;
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, ws.width, ws.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scratch) return nullptr;
    std::vector<engine::PictureRequest> pictures;
    if (SDL_Renderer* sr = SDL_CreateSoftwareRenderer(scratch)) {
        {
            engine::Renderer names(sr);
            pictures = names.picturesNeeded(engine);
        }
        SDL_DestroyRenderer(sr);
    }
    SDL_FreeSurface(scratch);
    if (pictures.empty()) return nullptr;
    return std::make_unique<engine::PicturesAhead>(std::move(pictures));
#endif
}

std::string screenshotName() {
    std::time_t t = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "screenshot-%Y%m%d-%H%M%S", std::localtime(&t));
    return engine::app_paths::persistentDataPath() + "/" + buf;
}

// Everything a windowed run holds. It lives on the heap: in the browser the loop goes on after
// runWindowed's frame is gone.
struct WindowedRun {
    using clock = std::chrono::steady_clock;

    explicit WindowedRun(const Options& o);
    bool step(); // one frame; false once the run is over
    void followScreen();
    void away(bool leaving);
    void finish();

    const Options options;
    // Test runs (a frame count), replays and recordings step time evenly, as the headless runner
    // does, so that their pictures come out the same and a recorded run plays the same everywhere.
    // Without a frame count someone is watching: the steps are paced to real time.
    const bool fixedStep = options.frames.has_value() || !options.inputFile.empty() || !options.recordFile.empty();
    const bool paced = !options.frames.has_value();
    // The window and its renderer are made after the first scene is loaded, while the pictures its
    // first frame shows are rasterised on other threads (starting GL is the longest part of start-up).
    std::optional<engine::Window> window;
    engine::MixerAudio mixer; // outlives the engine: music players stop when the engine ends
    engine::Engine engine;
    std::optional<engine::Renderer> renderer;
    engine::SdlInput sdlInput;
    InputSetup input{options, &sdlInput};
    unsigned long long frames = 0;
    clock::time_point last;
    std::optional<FramePacer<clock>> pacer; // a paced run's clock
    float frameMs = 0;
    RunStats stats;
    unsigned long long frame = 0;
    std::string sceneShown; // the page follows the scene (its tests wait for one)
};

WindowedRun::WindowedRun(const Options& o) : options(o) {
    // Played by a person: ads load in real time; test runs keep the frame clock and its repeatability.
    engine::ads::BuiltInAdNetwork::setDefaultClock(fixedStep ? engine::ads::NetworkThread::Clock::Frames
                                                             : engine::ads::NetworkThread::Clock::RealTime);
    const std::uint64_t liveSeed = static_cast<std::uint64_t>(std::time(nullptr));
    engine.random().reseed(options.seed.value_or(fixedStep ? 1 : liveSeed));
    // Test runs and replays: each level rolls as it does when started on its own.
    if (fixedStep || options.seed) engine.setSceneSeed(options.seed.value_or(1));
    // The sound library loads on another thread while the first scene does; its music waits in
    // the mixer until the device opens, once the scene is loaded. The save writer's thread starts
    // first: seeding the save would start it while the library loads, and wait for that.
    engine::WriteBehind::shared().start();
    engine::WriteBehind::shared().setRepeatable(fixedStep);
    if (!mixer.failed()) engine::MixerLibrary::loadAhead();
    engine.system<engine::AudioSystem>().setBackend(mixer.failed() ? nullptr : &mixer);

    sdlInput.windowToView = [this](float x, float y) { return renderer->windowToView(window->sdl(), x, y); };
    sdlInput.touchToView = [this](float x, float y) { return renderer->touchToView(x, y); };

    engine.setInputSource(input.source());
    frames = input.frames();

    boot(engine, options);
    engine::Window::Settings ws;
    ws.vsync = paced;
    ws.width = options.windowWidth;
    ws.height = options.windowHeight;
    // A run that starts elsewhere (--start-at) shows another scene on its first frame.
    std::unique_ptr<engine::PicturesAhead> ahead = options.startAt.empty() ? picturesAhead(engine, ws) : nullptr;
    if (!mixer.failed() && !mixer.start()) engine.system<engine::AudioSystem>().setBackend(nullptr);
    window.emplace(ws);
    renderer.emplace(window->renderer());
    renderer->textures().useAhead(std::move(ahead));
    renderer->debugOverlay = options.debug;
    SDL_AddEventWatch(flushSavesWhenLeaving, nullptr);
    last = clock::now();
    pacer.emplace(last, std::chrono::duration_cast<clock::duration>(kStep));
}

// The view takes the window's shape and safe area before the frame's input is read, so pointers
// and widgets agree with what the frame draws.
void WindowedRun::followScreen() {
    std::array<float, 4> insets = window->safeInsets();
    if (engine::web_page::inBrowser()) {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window->sdl(), &ww, &wh);
        SDL_GetRendererOutputSize(window->renderer(), &ow, &oh);
        insets = engine::web_page::safeInsets(); // CSS pixels, the window's points
        float sx = static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
        insets = {insets[0] * sx, insets[1] * sy, insets[2] * sx, insets[3] * sy};
    }
    renderer->setSafeInsets(insets[0], insets[1], insets[2], insets[3]);
    engine.setView(renderer->viewShape());
}

// The page is hidden or left: one frame with the system's "going to the background" event pauses a
// level and saves what it holds, as a phone's app does when it goes to the background; then the
// saves go to the browser's storage. Shown again: the "back in the foreground" event.
void WindowedRun::away(bool leaving) {
    SDL_Event e{};
    e.type = leaving ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    if (!leaving) return;
    step();
    engine::WriteBehind::shared().flush();
    engine::web_page::persistDataFolder();
}

bool WindowedRun::step() {
    if (frames != 0 && frame >= frames) return false;
    bool quit = false;
    SDL_Event e;
    bool screenshot = false;
    followScreen();
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (engine::Window::isFullscreenToggle(e)) {
            window->toggleFullscreen();
            continue;
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3)
            renderer->debugOverlay = !renderer->debugOverlay;
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot = true;
        if (e.type == SDL_MOUSEWHEEL) {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            if (auto* ui = engine.findSystem<engine::UiSystem>())
                ui->wheel(renderer->windowToView(window->sdl(), static_cast<float>(mx), static_cast<float>(my)),
                          {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        }
        sdlInput.handle(e);
    }
    if (quit) return false;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (fixedStep || dt <= 0) dt = kStepSeconds;
    if (dt > 0.1f) dt = 0.1f; // a stall (a window drag, a breakpoint) doesn't fling the world
    const std::string scene = engine.activeScene().name;
    engine.runFrame(dt);
    if (frame == 0) checkStartAt(engine, options);
    if (engine.activeScene().name != sceneShown) {
        sceneShown = engine.activeScene().name;
        engine::web_page::tell(("scene " + sceneShown).c_str());
    }
    renderer->setFrameTime(frameMs);
    renderer->draw(engine);
    bool lastFrame = frames != 0 && frame + 1 == frames;
    if (lastFrame && !options.screenshotFile.empty()) {
        if (!engine::saveScreenshot(window->renderer(), options.screenshotFile))
            throw std::runtime_error("can't save the screenshot \"" + options.screenshotFile + "\": " + SDL_GetError());
    }
    if (screenshot) {
        if (auto file = engine::saveNewScreenshot(window->renderer(), screenshotName()))
            engine::log("screenshot saved: " + *file);
        else
            engine::log("can't save a screenshot: " + std::string(SDL_GetError()));
    }
    SDL_RenderPresent(window->renderer());
    const auto worked = clock::now(); // the frame's own work ends here; what follows is waiting
#ifndef __EMSCRIPTEN__
    if (fixedStep && paced) std::this_thread::sleep_until(pacer->next(worked)); // the page's frames pace the browser's
#endif
    frameMs = std::chrono::duration<float, std::milli>(clock::now() - now).count();
    if (!options.statsFile.empty())
        stats.frame(scene, engine.activeScene().name, std::chrono::duration<double, std::milli>(worked - now).count());
    if (frame++ == 0) engine::web_page::tell("firstFrame");
    return !engine.quitRequested();
}

void WindowedRun::finish() {
    SDL_DelEventWatch(flushSavesWhenLeaving, nullptr);
    finishSaves();
    input.finish(options);
    if (!options.statsFile.empty() && !stats.write(options.statsFile, engine.activeScene().name))
        throw std::runtime_error("can't write the stats \"" + options.statsFile + "\"");
    if (options.report) std::cout << engine.report(options.reportFields).dump(2) << std::endl;
}

} // namespace

int runWindowed(const Options& options) {
    auto run = std::make_unique<WindowedRun>(options);
#ifdef __EMSCRIPTEN__
    WindowedRun* r = run.release(); // the page's frames drive it from here on; it ends with the page
    runInBrowser([r] { return r->step(); }, [r] { r->finish(); }, [r](bool leaving) { r->away(leaving); },
                 [r] {
                     nlohmann::json report = r->engine.report(false);
                     report["layout"] = pageLayout(r->engine, *r->renderer, r->window->sdl());
                     return report.dump();
                 });
#else
    while (run->step()) {
    }
    run->finish();
#endif
    return 0;
}

} // namespace app
