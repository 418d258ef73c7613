#include <cstdio>
#include <exception>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/windowed.hpp"
#include "platform/core/services.hpp"

int main(int argc, char** argv) {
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
