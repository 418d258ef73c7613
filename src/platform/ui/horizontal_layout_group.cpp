/*
 * Places a group's children in a row and keeps the list of groups to lay out each frame. awake()
 * adds the group to LayoutSystem, which holds it weakly; frameEnd() drops the expired ones and
 * dispatches layout() for those active.
 */
#include "platform/ui/horizontal_layout_group.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

ENGINE_BEHAVIOUR(HorizontalLayoutGroup);

void HorizontalLayoutGroup::reflect(Reflect<HorizontalLayoutGroup>& r) {
    r.field("padding", &HorizontalLayoutGroup::padding)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("verticalAlignment", &HorizontalLayoutGroup::verticalAlignment)
        .method("layout", &HorizontalLayoutGroup::layout);
}

void HorizontalLayoutGroup::awake() {
    engine().system<LayoutSystem>().add(*this);
}

void HorizontalLayoutGroup::layout() {
    RectTransform* own = object().getBehaviour<RectTransform>();
    if (!own) return;
    Rect area = own->rect();
    float x = area.x + padding;
    for (auto& child : object().children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->getBehaviour<RectTransform>();
        if (!rt) continue;
        Vec3 scale = child->transform().localScale();
        Vec2 size = rt->size();
        float w = size.x * scale.x, h = size.y * scale.y;
        float bottom = area.y + (area.height - h) * verticalAlignment;
        Vec3 lp = child->transform().localPosition();
        // Positions are relative to the group's pivot, as its rect() is. A group 300 wide with
        // pivot 0.5 starts at -150; with padding 10, a child 80 wide with pivot 0.5 lands at -150
        // + 10 + 40 = -100.
        child->transform().setLocalPosition({x + rt->pivot.x * w, bottom + rt->pivot.y * h, lp.z});
        rt->sync();
        x += w + spacing;
    }
}

void LayoutSystem::frameEnd() {
    std::erase_if(groups_, [](auto& g) { return g.expired(); });
    // Walks a copy, because a layout that brings a new group alive would grow groups_ through
    // add() during the loop.
    for (auto& weak : std::vector<std::weak_ptr<Behaviour>>(groups_)) {
        auto b = weak.lock();
        if (!b || b->isDestroyed() || !b->isActiveAndEnabled()) continue;
        auto* g = static_cast<HorizontalLayoutGroup*>(b.get());
        engine_.dispatch("layout", g, [g] { g->layout(); });
    }
}

} // namespace engine
