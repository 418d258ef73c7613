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
    // Big blocks (a picture's pixels, a texture, a decoded tune) are mapped on their own and given
    // back whole when freed. Left to itself the allocator raises this line to the size of the
    // first big block freed, and later ones then stay in its heaps, resident after they are freed
    // as their timing falls (World_1's peak between 141 and 149 MiB from one run to the next).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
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
