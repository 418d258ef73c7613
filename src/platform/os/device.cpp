#include "platform/os/device.hpp"

#include <cstdlib>
#include <string_view>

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
#else
    return DeviceClass::Desktop;
#endif
}
} // namespace

DeviceClass deviceClass() {
    if (overridden) return *overridden;
    static const DeviceClass d = detected();
    return d;
}

void setDeviceClass(std::optional<DeviceClass> override) {
    overridden = override;
}

} // namespace engine
