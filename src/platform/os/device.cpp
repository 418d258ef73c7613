/*
 * Tells handheld from desktop: an override goes first, then the environment variable, then the
 * platform, where a web build asks whether the page has touch.
 */
#include "platform/os/device.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/os/web_page.hpp"

namespace engine {
namespace {
std::optional<DeviceClass> overridden;

DeviceClass detected() {
    if (const char* env = std::getenv("BRINDLECOVE_DEVICE")) {
        if (std::string_view(env) == "handheld") return DeviceClass::Handheld;
        if (std::string_view(env) == "desktop") return DeviceClass::Desktop;
    }
#ifdef __ANDROID__
    return DeviceClass::Handheld;
#elif defined(__EMSCRIPTEN__)
    return web_page::hasTouch() ? DeviceClass::Handheld : DeviceClass::Desktop;
#else
    return DeviceClass::Desktop;
#endif
}
} // namespace

DeviceClass deviceClass() {
    if (overridden) return *overridden;
    // Detected once and kept; clearing the override comes back to this value.
    static const DeviceClass d = detected();
    return d;
}

void setDeviceClass(std::optional<DeviceClass> override) {
    overridden = override;
}

} // namespace engine
