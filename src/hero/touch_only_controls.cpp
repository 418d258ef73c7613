/*
 * Keeps the panel's pictures in step with whether touch is in use. onEnable applies the answer at
 * once, and update asks again each frame but touches the images only when it changes.
 */
#include "hero/touch_only_controls.hpp"

#include "platform/core/engine.hpp"
#include "platform/os/device.hpp"
#include "platform/ui/image.hpp"

ENGINE_BEHAVIOUR(TouchOnlyControls);

void TouchOnlyControls::reflect(engine::Reflect<TouchOnlyControls>&) {}

bool TouchOnlyControls::touchPlayer(engine::Engine& e) {
    return engine::deviceClass() == engine::DeviceClass::Handheld || e.input().touchUsed();
}

void TouchOnlyControls::onEnable() {
    show(touchPlayer(engine()));
}

void TouchOnlyControls::update() {
    if (touchPlayer(engine()) != shown_) show(!shown_);
}

void TouchOnlyControls::show(bool on) {
    shown_ = on;
    // An image on the panel object itself is left alone; only those below it are switched.
    for (engine::Image* image : object().getBehavioursInChildren<engine::Image>(true))
        if (&image->object() != &object()) image->setEnabled(on);
}
