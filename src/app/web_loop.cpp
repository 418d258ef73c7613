#ifdef __EMSCRIPTEN__
#include "app/web_loop.hpp"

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

void runInBrowser(std::function<bool()> step, std::function<void()> finish, std::function<void(bool)> away) {
    Loop& loop = theLoop();
    loop = {std::move(step), std::move(finish), std::move(away)};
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
#endif
