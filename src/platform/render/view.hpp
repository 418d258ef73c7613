#pragma once
// The logical view: 1080 view units high, its width following the screen's shape between 4:3 and
// 21:9 (1440 to 2520 units; 1920 on a 16:9 screen). A screen wider or taller than that shows the
// view letterboxed. Pointer events and canvases are measured in it (pointer origin top-left,
// y down), so on a 16:9 screen a view point means what it always has.
#include "platform/core/math.hpp"

namespace engine {

// The reference: a 16:9 screen's view.
constexpr Vec2 kViewSize{1920.0f, 1080.0f};
constexpr float kViewAspect = kViewSize.x / kViewSize.y;
constexpr float kNarrowestAspect = 4.0f / 3.0f;
constexpr float kWidestAspect = 21.0f / 9.0f;

// The view's width for a screen of this shape (width / height): the height stays, the width
// follows, within the narrowest and widest shapes.
float viewWidthFor(float screenAspect);

// The view as the running engine shows it: its size and the part of it that is clear of the
// screen's notches and rounded corners (the safe area), in view units.
struct ViewShape {
    Vec2 size = kViewSize;
    Vec2 safeMin{0.0f, 0.0f}; // the safe area's top-left and bottom-right corners
    Vec2 safeMax = kViewSize;

    // For a screen of w x h pixels whose edges lose these many pixels to the safe area.
    static ViewShape forScreen(float w, float h, float insetLeft = 0, float insetTop = 0, float insetRight = 0,
                               float insetBottom = 0);
    float aspect() const { return size.x / size.y; }
};

} // namespace engine
