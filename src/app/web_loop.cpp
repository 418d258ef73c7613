#ifdef __EMSCRIPTEN__
#include "app/web_loop.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/os/web_page.hpp"

namespace app {
namespace {

struct Loop {
    std::function<bool()> step;
    std::function<void()> finish;
    std::function<void(bool)> away;
    std::function<std::string()> report;
    std::string reported; // the last report, kept for the page to read
    bool ended = false;
};

Loop& theLoop() {
    static Loop loop; // lives on after main has handed over to the browser
    return loop;
}

void end(Loop& loop) {
    emscripten_cancel_main_loop();
    loop.ended = true;
    try {
        // The page lives on after the run with no scene end: what the run holds is saved as when
        // the page is left.
        if (loop.away) loop.away(true);
        loop.finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brindlecove: %s\n", e.what());
    }
    engine::web_page::tell("runEnd");
}

void frame(void* arg) {
    auto& loop = *static_cast<Loop*>(arg);
    try {
        if (!loop.step()) end(loop);
    } catch (const std::exception& e) {
        // What ends the desktop's run with a message ends the page's loop the same way.
        std::fprintf(stderr, "brindlecove: %s\n", e.what());
        end(loop);
    }
}

} // namespace

void runInBrowser(std::function<bool()> step, std::function<void()> finish, std::function<void(bool)> away,
                  std::function<std::string()> report) {
    Loop& loop = theLoop();
    loop = {std::move(step), std::move(finish), std::move(away), std::move(report)};
    // 0: at the page's animation-frame rate; true: main does not go on (its stack is given up, so
    // what the lambdas hold must live on the heap).
    emscripten_set_main_loop_arg(frame, &loop, 0, true);
    std::terminate(); // not reached
}

} // namespace app

// The page calls this when it is hidden, frozen or left (1) and when it is shown again (0): between
// frames, on the page's own thread.
extern "C" EMSCRIPTEN_KEEPALIVE void brindlecove_away(int away) {
    auto& loop = app::theLoop();
    if (loop.ended || !loop.away) return;
    try {
        loop.away(away != 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brindlecove: %s\n", e.what());
    }
}
// The back gesture: the phone's back key, down and up.
extern "C" EMSCRIPTEN_KEEPALIVE void brindlecove_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// The run's state now, as --report prints it at the end (for the page's tests).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brindlecove_report() {
    auto& loop = app::theLoop();
    if (loop.ended || !loop.report) return "";
    try {
        loop.reported = loop.report();
    } catch (const std::exception& e) {
        loop.reported.clear();
    }
    return loop.reported.c_str();
}
#endif
