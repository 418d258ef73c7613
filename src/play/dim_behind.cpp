/*
 * Each frame turns the slide offset of the panel furthest in view into an amount from 0 to 1 that
 * drives its image's alpha and click blocking.
 */
#include "play/dim_behind.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

ENGINE_BEHAVIOUR(DimBehind);

void DimBehind::reflect(engine::Reflect<DimBehind>& r) {
    r.field("panels", &DimBehind::panels).field("alpha", &DimBehind::alpha).field("travel", &DimBehind::travel);
}

float DimBehind::shown() const {
    float most = 0;
    for (const engine::ObjectRef& p : panels) {
        if (!p || !p->activeInHierarchy()) continue;
        auto* rect = p->getBehaviour<engine::RectTransform>();
        // With travel 720, a panel 180 units off gives 0.25, so 0.75 shown; without a rect it
        // counts as in place.
        float off = rect && travel > 0 ? std::fabs(rect->anchoredPosition.y) / travel : 0.0f;
        most = std::max(most, 1.0f - std::min(1.0f, off));
    }
    return most;
}

void DimBehind::update() {
    auto* image = object().getBehaviour<engine::Image>();
    if (!image) return;
    const float s = shown();
    image->color.a = alpha * s;
    image->raycastTarget = s > 0.5f;
}
