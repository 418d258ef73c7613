/*
 * Turns pointer steps and clicks from code into event calls, and counts presses to choose the
 * tint. pointerUp never runs onClick, so whoever sends the steps decides whether a release is also
 * a click.
 */
#include "platform/ui/button.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Button);

void Button::reflect(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("shortcut", &Button::shortcut)
        .field("slides", &Button::slides)
        .method("Click", &Button::click);
}

void Button::awake() {
    engine().system<UiSystem>();
    // A binding to something that isn't there is a scene fault: say so when the button comes alive.
    onClick.check("button \"" + name() + "\" onClick");
    onPointerDown.check("button \"" + name() + "\" onPointerDown");
    onPointerUp.check("button \"" + name() + "\" onPointerUp");
}

// Disabled wins over pressed, even while a finger still holds the button.
Color Button::tint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke();
}

void Button::pointerDown() {
    if (!interactable) return;
    ++presses_;
    onPointerDown.invoke();
}

// Doesn't test interactable, so a button disabled while held still sends onPointerUp. A release
// with no counted press (refused, or cleared by onDisable) is dropped, keeping the count from
// going negative.
void Button::pointerUp() {
    if (presses_ == 0) return;
    --presses_;
    onPointerUp.invoke();
}

} // namespace engine
