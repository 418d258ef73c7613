#include <cstdio>
#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/windowed.hpp"
#include "platform/core/services.hpp"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Worker threads (pictures rasterised side by side, a tune decoded) would each keep a heap of
    // their own, resident long after their work is freed: two heaps for the whole game.
    mallopt(M_ARENA_MAX, 2);
#endif
    try {
        app::Options options = app::parseOptions(argc, argv);
        if (options.help) {
            std::fputs(app::usage(), stdout);
            return 0;
        }
        engine::setDebugLog(options.debug);
        return options.headless ? app::runHeadless(options) : app::runWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brindlecove: %s\n", e.what());
        return 1;
    }
}
