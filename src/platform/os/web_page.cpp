#include "platform/os/web_page.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension" // EM_ASM's $0 arguments

namespace engine::web_page {

void persistDataFolder() {
    EM_ASM({
        if (Module.persistDataFolder) Module.persistDataFolder();
    });
}

bool storingData() {
    return EM_ASM_INT({ return (Module.storingData && Module.storingData()) ? 1 : 0; }) != 0;
}

void tell(const char* event) {
    EM_ASM(
        {
            if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0));
        },
        event);
}

bool hasTouch() {
    return EM_ASM_INT({ return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0; }) != 0;
}

} // namespace engine::web_page

#else

namespace engine::web_page {
void persistDataFolder() {}
bool storingData() {
    return false;
}
void tell(const char*) {}
bool hasTouch() {
    return false;
}
} // namespace engine::web_page

#endif
