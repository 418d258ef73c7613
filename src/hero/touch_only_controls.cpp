/*
 * Shows or hides the pictures below the panel according to the kind of input in use, and applies
 * the stored size and opacity to them. The original scales and alphas are recorded once on awake;
 * enabling applies settings and visibility, and each update then reacts only to a change in
 * either.
 */
#include "hero/touch_only_controls.hpp"

#include <algorithm>

#include "data/game_settings.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/device.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"

ENGINE_BEHAVIOUR(TouchOnlyControls);

void TouchOnlyControls::reflect(engine::Reflect<TouchOnlyControls>&) {}

bool TouchOnlyControls::touchPlayer(engine::Engine& e) {
    const engine::Input& in = e.input();
    // Once a touch has been seen, the latest input alone decides; the device class counts only
    // before that.
    if (in.touchUsed()) return in.touchLatest();
    return engine::deviceClass() == engine::DeviceClass::Handheld && !in.keysOrPadUsed();
}

void TouchOnlyControls::awake() {
    for (const auto& pad : object().children()) scales_.push_back(pad->transform().localScale());
    for (engine::Image* image : object().getBehavioursInChildren<engine::Image>(true)) alphas_.push_back(image->color.a);
}

void TouchOnlyControls::onEnable() {
    applySettings();
    show(touchPlayer(engine()));
}

void TouchOnlyControls::update() {
    if (settingsSeen_ != GameSettings::generation()) applySettings();
    bool want = touchPlayer(engine());
    if (want == shown_) return;
    // The finger that brings the controls back lands on pictures that weren't there when this
    // frame's touches were handed out: it is handed out again now that they are.
    std::vector<engine::PointerEvent> missed;
    auto& ui = engine().system<engine::UiSystem>();
    // Collected before the pictures are shown, while the hit test still sees the screen without
    // them. A press that already hit something is left out, so it is not delivered twice.
    if (want)
        for (const engine::PointerEvent& e : engine().input().pointerEvents())
            if (e.kind == engine::PointerEvent::Kind::Down && e.id > 0 && !ui.hitTest(e.position)) missed.push_back(e);
    show(want);
    for (const engine::PointerEvent& e : missed) ui.pointer(e);
}

void TouchOnlyControls::show(bool on) {
    shown_ = on;
    // An image on the panel object itself is left alone.
    for (engine::Image* image : object().getBehavioursInChildren<engine::Image>(true))
        if (&image->object() != &object()) image->setEnabled(on);
}

void TouchOnlyControls::applySettings() {
    settingsSeen_ = GameSettings::generation();
    float size = static_cast<float>(GameSettings::get(setting::TouchSize)) / 100.0f;
    float opacity = static_cast<float>(GameSettings::get(setting::TouchOpacity)) / 100.0f;
    std::size_t i = 0;
    // Always multiplies the recorded scale, never the current one, so repeated changes don't
    // compound: a stored 140 gives 1.4 times the original each time. Scales are matched by child
    // order, and children beyond the recorded count are skipped.
    for (const auto& pad : object().children())
        if (i < scales_.size()) pad->transform().setLocalScale(scales_[i++] * size);
    i = 0;
    for (engine::Image* image : object().getBehavioursInChildren<engine::Image>(true))
        if (i < alphas_.size()) image->color.a = alphas_[i++] * opacity;
}
