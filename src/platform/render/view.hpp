#pragma once
// The logical view: a fixed 16:9 area, 1920 x 1080 view units, letterboxed into the window.
// Pointer events and canvases are measured in it (pointer origin top-left, y down).
#include "platform/core/math.hpp"

namespace engine {

constexpr Vec2 kViewSize{1920.0f, 1080.0f};
constexpr float kViewAspect = kViewSize.x / kViewSize.y;

} // namespace engine
