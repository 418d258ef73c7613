#include "platform/ui/ui_system.hpp"

#include <algorithm>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"

namespace engine {

namespace {

// Adds an object's own graphics before its children's, so children and later siblings are drawn on
// top. The clip is passed by value: a mask cuts its own object and everything below it, but not
// its siblings. The tint covers only graphics on the button's own object.
void collect(const SceneObject& o, const UiFrame& frame, Canvas* canvas, Rect clip, bool clipped,
             std::vector<UiDrawItem>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* mask = o.getBehaviour<RectMask>(); mask && mask->enabled()) {
        Rect r = frame.canvasRect();
        clip = clipped ? clip.intersect(r) : r;
        clipped = true;
    }
    Color tint{1, 1, 1, 1};
    if (auto* b = o.getBehaviour<Button>(); b && b->enabled()) tint = b->tint();
    for (auto& beh : o.behaviours()) {
        auto* g = dynamic_cast<Graphic*>(beh.get());
        if (!g || !g->enabled() || g->isDestroyed()) continue;
        UiDrawItem item;
        item.graphic = g;
        item.canvas = canvas;
        item.frame = frame;
        item.clip = clip;
        item.clipped = clipped;
        item.tint = tint;
        out.push_back(item);
    }
    for (auto& c : o.children()) {
        if (!c->activeSelf()) continue;
        collect(*c, uiChildFrame(frame, *c), canvas, clip, clipped, out);
    }
}

} // namespace

// Canvases under another canvas are not started here, since they are reached through their root.
// The stable sort keeps the found order for equal sortingOrder.
std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_.findObjectsOfType<Canvas>())
        if (c->enabled() && isCanvasRoot(c->object())) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> out;
    for (Canvas* c : canvases) collect(c->object(), uiRootFrame(*c), c, {}, false, out);
    return out;
}

Graphic* UiSystem::hitTest(Vec2 viewPoint) const {
    auto list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->graphic->raycastTarget || !engine_.underCover(it->graphic->object())) continue;
        Vec2 p = it->canvas->fromView(viewPoint);
        if (it->clipped && !it->clip.contains(p)) continue;
        Rect r = it->frame.canvasRect();
        float m = it->graphic->hitMargin;
        if (Rect{r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m}.contains(p)) return it->graphic;
    }
    return nullptr;
}

// The nearest object upwards wins, so a press on a label inside a button reaches the button. The
// interactable flag is not looked at here.
Behaviour* UiSystem::pressHandlerFrom(SceneObject* o) {
    for (; o; o = o->parentObject()) {
        if (auto* b = o->getBehaviour<Button>(); b && b->isActiveAndEnabled()) return b;
        if (auto* s = o->getBehaviour<Slider>(); s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

// A slider inside a scroll area is met first and keeps the drag for itself.
Behaviour* UiSystem::dragHandlerFrom(SceneObject* o) {
    for (; o; o = o->parentObject()) {
        if (auto* s = o->getBehaviour<Slider>(); s && s->isActiveAndEnabled()) return s;
        if (auto* r = o->getBehaviour<ScrollRect>(); r && r->isActiveAndEnabled()) return r;
    }
    return nullptr;
}

Canvas* UiSystem::canvasOfGraphic(const Graphic& g) { return Canvas::of(g.object()); }

namespace {
Vec2 toCanvas(Behaviour* b, Vec2 view) {
    Canvas* c = Canvas::of(b->object());
    return c ? c->fromView(view) : view;
}
} // namespace

void UiSystem::pointer(const PointerEvent& e) {
    PointerState& st = pointers_[e.id];
    switch (e.kind) {
    case PointerEvent::Kind::Down: {
        st = PointerState();
        st.downAt = e.position;
        Graphic* hit = hitTest(e.position);
        if (!hit) return;
        Behaviour* press = pressHandlerFrom(&hit->object());
        Behaviour* drag = dragHandlerFrom(&hit->object());
        if (press) st.press = press->weak_from_this();
        if (drag) st.drag = drag->weak_from_this();
        st.eligibleForClick = press != nullptr;
        if (auto* b = dynamic_cast<Button*>(press)) {
            st.eligibleForClick = b->interactable;
            b->pointerDown();
        } else if (auto* s = dynamic_cast<Slider*>(press); s && s->interactable) {
            s->setFromPointer(toCanvas(s, e.position));
        }
        if (auto* r = dynamic_cast<ScrollRect*>(drag)) r->pointerDown();
        return;
    }
    case PointerEvent::Kind::Move: {
        slide(st, e.position);
        auto drag = st.drag.lock();
        if (!drag || drag->isDestroyed()) return;
        if (!st.dragging) {
            if ((e.position - st.downAt).length() < dragThreshold) return;
            st.dragging = true;
            auto press = st.press.lock();
            if (press && press != drag) {
                // The scroll area takes the pointer over: the button is let go without a click.
                if (auto* b = dynamic_cast<Button*>(press.get())) b->pointerUp();
                st.press.reset();
                st.eligibleForClick = false;
            }
            if (auto* r = dynamic_cast<ScrollRect*>(drag.get())) r->beginDrag(toCanvas(r, st.downAt));
        }
        if (auto* r = dynamic_cast<ScrollRect*>(drag.get()))
            r->drag(toCanvas(r, e.position));
        else if (auto* s = dynamic_cast<Slider*>(drag.get()); s && s->interactable)
            s->setFromPointer(toCanvas(s, e.position));
        return;
    }
    case PointerEvent::Kind::Up: {
        PointerState done = st;
        pointers_.erase(e.id);
        auto press = done.press.lock();
        if (auto* b = dynamic_cast<Button*>(press.get()); b && !b->isDestroyed()) {
            b->pointerUp();
            if (done.eligibleForClick && b->isActiveAndEnabled()) {
                Graphic* hit = hitTest(e.position);
                if (hit && pressHandlerFrom(&hit->object()) == b) b->click();
            }
        }
        auto drag = done.drag.lock();
        if (auto* r = dynamic_cast<ScrollRect*>(drag.get()); r && done.dragging) r->endDrag();
        return;
    }
    }
}

// A held pointer over buttons that slide: it lets go of the one it leaves and presses the one it
// comes onto. A pointer that went down on another kind of button, or on a scroll area, keeps it.
void UiSystem::slide(PointerState& st, Vec2 viewPoint) {
    if (st.drag.lock()) return;
    auto held = st.press.lock();
    auto* from = dynamic_cast<Button*>(held.get());
    if (held && !(from && from->slides)) return;
    Graphic* hit = hitTest(viewPoint);
    auto* onto = dynamic_cast<Button*>(hit ? pressHandlerFrom(&hit->object()) : nullptr);
    if (onto && !onto->slides) onto = nullptr;
    if (onto == from) return;
    if (from && !from->isDestroyed()) from->pointerUp();
    st.press.reset();
    st.eligibleForClick = false;
    if (!onto || !onto->interactable) return;
    st.press = onto->weak_from_this();
    onto->pointerDown();
}

// Only the nearest active scroll area above the hit graphic gets the wheel, even if it is already
// at its end.
void UiSystem::wheel(Vec2 viewPoint, Vec2 amount) {
    Graphic* hit = hitTest(viewPoint);
    if (!hit) return;
    for (SceneObject* o = &hit->object(); o; o = o->parentObject())
        if (auto* r = o->getBehaviour<ScrollRect>(); r && r->isActiveAndEnabled()) {
            r->scroll(amount);
            return;
        }
}

void UiSystem::afterPhysics() {
    Input& in = engine_.input();
    for (const PointerEvent& e : in.pointerEvents()) pointer(e);
    if (!in.keysDown().empty()) {
        std::vector<std::string> keys = in.keysDown();
        auto list = drawList();
        for (const std::string& key : keys) {
            // The topmost shown button with this shortcut.
            Button* target = nullptr;
            // The list runs back to front, so the last match is the topmost. A button is found
            // only through an enabled graphic on its own object.
            for (auto& item : list) {
                auto* b = item.graphic->object().getBehaviour<Button>();
                if (b && b->shortcut == key && b->interactable && b->isActiveAndEnabled() &&
                    engine_.underCover(b->object()))
                    target = b;
            }
            if (target) target->click();
        }
    }
}

void UiSystem::afterUpdate() {
    float dt = engine_.unscaledDeltaTime();
    // A disabled area gets no tick, so it neither springs back nor glides meanwhile.
    for (ScrollRect* r : engine_.findObjectsOfType<ScrollRect>())
        if (r->enabled() && engine_.underCover(r->object())) r->tick(dt);
}

} // namespace engine
