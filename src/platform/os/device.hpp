#pragma once
// What kind of device the game runs on.
#include <optional>

namespace engine {

enum class DeviceClass { Desktop, Handheld };

// Android builds are handheld, everything else desktop; $BRINDLECOVE_DEVICE ("handheld" or
// "desktop") overrides that for headless runs, and tests set it directly.
DeviceClass deviceClass();
void setDeviceClass(std::optional<DeviceClass> override);

} // namespace engine
