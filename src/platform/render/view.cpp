#include "platform/render/view.hpp"

#include <algorithm>

namespace engine {

float viewWidthFor(float screenAspect) {
    if (!(screenAspect > 0)) return kViewSize.x;
    return kViewSize.y * std::clamp(screenAspect, kNarrowestAspect, kWidestAspect);
}

ViewShape ViewShape::forScreen(float w, float h, float insetLeft, float insetTop, float insetRight, float insetBottom) {
    ViewShape v;
    if (!(w > 0) || !(h > 0)) return v;
    v.size = {viewWidthFor(w / h), kViewSize.y};
    // The view is letterboxed into the screen past the widest or narrowest shape: an inset that
    // falls on a bar costs the view nothing.
    float scale = std::min(w / v.size.x, h / v.size.y); // pixels per view unit
    float barX = (w - v.size.x * scale) / 2, barY = (h - v.size.y * scale) / 2;
    auto into = [scale](float inset, float bar) { return std::max(0.0f, inset - bar) / scale; };
    v.safeMin = {into(insetLeft, barX), into(insetTop, barY)};
    v.safeMax = {v.size.x - into(insetRight, barX), v.size.y - into(insetBottom, barY)};
    return v;
}

} // namespace engine
