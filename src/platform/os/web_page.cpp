/*
 * Calls from the game into the browser page, made as inline JavaScript against functions and
 * values on Module or the browser's navigator. Hooks are tested before use, so a page without one
 * gives a no-op, false or 0. Other builds get stubs with the same signatures, so callers need no
 * conditional code.
 */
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

// The text is decoded during the call, so the pointer need not outlive it.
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

bool inBrowser() { return true; }

std::array<float, 4> safeInsets() {
    // The page keeps them up to date (they change when the phone turns).
    std::array<float, 4> insets{};
    // Fetched one number per call; a missing inset becomes 0.
    for (int i = 0; i < 4; ++i)
        insets[static_cast<std::size_t>(i)] = static_cast<float>(
            EM_ASM_DOUBLE({ return (Module.safeInsets && Module.safeInsets[$0]) || 0; }, i));
    return insets;
}

void vibrate(int milliseconds) {
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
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
bool inBrowser() { return false; }
std::array<float, 4> safeInsets() { return {}; }
void vibrate(int) {}
} // namespace engine::web_page

#endif
