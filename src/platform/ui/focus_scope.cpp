#include "platform/ui/focus_scope.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(FocusScope);

bool FocusScope::keysInUse_ = false;

namespace {
constexpr float kMarkPad = 10.0f;  // canvas units between a button's edge and the mark
constexpr float kMarkWidth = 7.0f; // the gold line
constexpr float kMarkEdge = 3.0f;  // the dark edge round it, so it reads on light and dark
constexpr const char* kMarkName = "FocusMark";
const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kEdge{0.16f, 0.12f, 0.2f, 0.9f};

FocusScope* scopeOf(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (auto* s = p->getBehaviour<FocusScope>(); s && s->enabled()) return s;
    return nullptr;
}

Behaviour* focusable(const SceneObject& o) {
    if (auto* b = o.getBehaviour<Button>(); b && b->interactable && b->isActiveAndEnabled()) return b;
    if (auto* s = o.getBehaviour<Slider>(); s && s->interactable && s->isActiveAndEnabled()) return s;
    return nullptr;
}

} // namespace

void FocusScope::reflect(Reflect<FocusScope>& r) {
    r.field("first", &FocusScope::first).field("onBack", &FocusScope::onBack);
}

void FocusScope::awake() {
    engine().system<UiSystem>();
    onBack.check("focus scope \"" + name() + "\" onBack");
}

std::vector<Behaviour*> FocusScope::buttons() const {
    std::vector<Behaviour*> out;
    for (const UiDrawItem& item : engine().system<UiSystem>().drawList()) {
        Behaviour* b = focusable(item.graphic->object());
        if (!b || scopeOf(b->object()) != this) continue;
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

Behaviour* FocusScope::focused() const {
    auto b = focused_.lock();
    return b && !b->isDestroyed() && focusable(b->object()) == b.get() && scopeOf(b->object()) == this
               ? b.get()
               : nullptr;
}

// Open: shown, inside its canvas's view and not sliding (the same place as the frame before).
bool FocusScope::open() const {
    if (!isActiveAndEnabled() || !engine().underCover(object())) return false;
    Canvas* c = Canvas::of(object());
    if (!c) return false;
    return settled_ && uiRootFrame(*c).canvasRect().contains(uiFrameOf(object()).canvasRect().centre());
}

FocusScope* FocusScope::top(Engine& engine) {
    // Decided once a frame, so that a key that closes one panel isn't taken again by the one below.
    static unsigned long long decided = ~0ull;
    static const Engine* decidedFor = nullptr;
    static std::weak_ptr<Behaviour> chosen;
    const auto frame = engine.frameCount();
    if (decided == frame && decidedFor == &engine) {
        auto s = chosen.lock();
        return s && !s->isDestroyed() ? static_cast<FocusScope*>(s.get()) : nullptr;
    }
    decided = frame;
    decidedFor = &engine;
    chosen.reset();
    FocusScope* found = topNow(engine);
    if (found) chosen = found->weak_from_this();
    return found;
}

// Every scope notes where it stands once a frame; the topmost open one takes the keys.
FocusScope* FocusScope::topNow(Engine& engine) {
    for (FocusScope* s : engine.findObjectsOfType<FocusScope>())
        s->noteWhereItStands();
    const auto list = engine.system<UiSystem>().drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const SceneObject* parent = it->graphic->object().parentObject();
        if (parent && parent->name.str() == kMarkName) continue; // a mark is drawn over everything
        if (FocusScope* s = scopeOf(it->graphic->object()); s && s->open()) return s;
    }
    return nullptr;
}

void FocusScope::noteWhereItStands() {
    const auto frame = engine().frameCount();
    if (lastSeen_ == frame) return;
    Rect now = uiFrameOf(object()).canvasRect();
    settled_ = lastSeen_ + 1 == frame && now == lastRect_;
    lastRect_ = now;
    lastSeen_ = frame;
}

bool FocusScope::anyMenuKey(const Input& in) {
    static constexpr const char* kKeys[] = {"Confirm", "Back", "Up", "Down", "Left", "Right"};
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return in.keyDown(k); });
}

void FocusScope::update() {
    const Input& in = engine().input();
    for (const PointerEvent& p : in.pointerEvents())
        if (p.kind == PointerEvent::Kind::Down) keysInUse_ = false;
    // Which scope is on top is looked for only while the keys are in use or one is pressed: a
    // player on the pointer (or in a level) doesn't pay for a walk over the whole interface a frame.
    if (!keysInUse_ && !anyMenuKey(in)) {
        noteWhereItStands();
        hideMark();
        return;
    }
    if (top(engine()) != this) {
        hideMark();
        return;
    }
    if (in.keyDown("Back")) {
        onBack.invoke();
        return;
    }
    static const std::pair<const char*, Vec2> kMoves[] = {
        {"Up", {0, 1}}, {"Down", {0, -1}}, {"Left", {-1, 0}}, {"Right", {1, 0}}};
    bool menuKey = in.keyDown("Confirm");
    for (auto& [key, dir] : kMoves)
        menuKey = menuKey || in.keyDown(key);
    if (menuKey && !keysInUse_) {
        keysInUse_ = true; // the first key shows where the focus is, and does nothing else
        menuKey = false;
    }
    if (!keysInUse_) {
        hideMark();
        return;
    }
    if (!focused()) {
        focused_.reset();
        for (const ObjectRef& f : first)
            if (auto* b = f ? focusable(*f.get()) : nullptr; b && !focused()) focus(b);
        if (!focused()) {
            auto all = buttons();
            if (!all.empty()) focus(all.front());
        }
    }
    if (menuKey) {
        auto* slider = dynamic_cast<Slider*>(focused());
        for (auto& [key, dir] : kMoves) {
            if (!in.keyDown(key)) continue;
            if (slider && dir.y == 0) // a tenth of its range a press
                slider->setNormalizedValue(std::clamp(slider->normalizedValue() + 0.1f * dir.x, 0.0f, 1.0f));
            else
                move(dir);
        }
        if (in.keyDown("Confirm"))
            if (auto* b = dynamic_cast<Button*>(focused())) b->click();
    }
    placeMark();
}

// To the nearest button on that side: distance along the way counts once, off to the side twice.
void FocusScope::move(Vec2 direction) {
    Behaviour* from = focused();
    if (!from) return;
    Vec2 c = uiFrameOf(from->object()).canvasRect().centre();
    Behaviour* best = nullptr;
    float bestScore = 0;
    for (Behaviour* b : buttons()) {
        if (b == from) continue;
        Vec2 v = uiFrameOf(b->object()).canvasRect().centre() - c;
        float along = v.x * direction.x + v.y * direction.y;
        if (along <= 1.0f) continue;
        float across = std::fabs(v.x * direction.y - v.y * direction.x);
        float score = along + 2.0f * across;
        if (!best || score <= bestScore) { // equal: the one drawn on top
            best = b;
            bestScore = score;
        }
    }
    if (best) focus(best);
}

void FocusScope::focus(Behaviour* b) {
    focused_ = b->weak_from_this();
    for (SceneObject* o = b->object().parentObject(); o && o != &object(); o = o->parentObject())
        if (auto* area = o->getBehaviour<ScrollRect>(); area && area->isActiveAndEnabled())
            area->scrollIntoView(uiFrameOf(b->object()).canvasRect());
}

// The mark: four bars round the focused button, the last children of the scope (drawn on top).
void FocusScope::placeMark() {
    Behaviour* b = focused();
    if (!b) {
        hideMark();
        return;
    }
    if (!mark_) {
        SceneObject& m = engine().createObject(kMarkName, &object());
        m.addBehaviour<RectTransform>();
        for (int i = 0; i < 8; ++i) {
            SceneObject& bar = engine().createObject(i < 4 ? "Edge" : "Gold", &m);
            bar.addBehaviour<RectTransform>();
            auto& img = bar.addBehaviour<Image>();
            img.color = i < 4 ? kEdge : kGold;
            img.raycastTarget = false;
        }
        mark_ = m.ref();
    }
    SceneObject& m = *mark_.get();
    m.setActive(true);
    UiFrame scope = uiFrameOf(object());
    Rect r = uiFrameOf(b->object()).canvasRect();
    auto* rt = m.getBehaviour<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    // The scope's rectangle in its own units, from its bottom-left corner.
    Vec2 corner = scope.toCanvas(scope.local.min());
    Vec2 sx{scope.scale.x != 0 ? 1 / scope.scale.x : 1, scope.scale.y != 0 ? 1 / scope.scale.y : 1};
    rt->anchoredPosition = {(r.x - corner.x) * sx.x - kMarkPad, (r.y - corner.y) * sx.y - kMarkPad};
    Vec2 size{r.width * sx.x + 2 * kMarkPad, r.height * sx.y + 2 * kMarkPad};
    rt->sizeDelta = size;
    int i = 0;
    for (auto& bar : m.children()) {
        float w = i < 4 ? kMarkWidth + 2 * kMarkEdge : kMarkWidth;
        float inset = i < 4 ? -kMarkEdge : 0;
        auto* br = bar->getBehaviour<RectTransform>();
        br->pivot = {0, 0};
        switch (i % 4) {
        case 0:
            br->anchorMin = {0, 0}, br->anchorMax = {1, 0}, br->anchoredPosition = {inset, inset},
            br->sizeDelta = {-2 * inset, w};
            break;
        case 1:
            br->anchorMin = {0, 1}, br->anchorMax = {1, 1}, br->anchoredPosition = {inset, -w - inset},
            br->sizeDelta = {-2 * inset, w};
            break;
        case 2:
            br->anchorMin = {0, 0}, br->anchorMax = {0, 1}, br->anchoredPosition = {inset, inset},
            br->sizeDelta = {w, -2 * inset};
            break;
        default:
            br->anchorMin = {1, 0}, br->anchorMax = {1, 1}, br->anchoredPosition = {-w - inset, inset},
            br->sizeDelta = {w, -2 * inset};
            break;
        }
        ++i;
    }
}

void FocusScope::hideMark() {
    if (mark_ && mark_->activeSelf()) mark_->setActive(false);
}

void FocusScope::onDisable() {
    focused_.reset();
}

} // namespace engine
