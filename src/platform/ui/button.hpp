#pragma once
// A button. A pointer that goes down on it and comes up on it clicks it (onClick); going down and
// coming up also send onPointerDown and onPointerUp (the touch controls hold a direction while
// pressed). A drag that a scroll area takes over cancels the click. A button that is not
// interactable ignores the pointer, swallows it (nothing below it gets it) and shows its disabled
// tint. The tint multiplies the colour of the graphics on the button's own object.
// `shortcut` names a key (see the input's named keys, e.g. "Pause") that clicks the button while
// it is active and interactable; when several such buttons are shown the topmost one gets it.
// A button that `slides` follows the finger: a pointer held down that moves onto it presses it, and
// moving off lets it go (without a click), so a thumb slides from one arrow onto the next.
//
// JSON: {"type": "Button", "interactable": true, "shortcut": "", "slides": false,
//        "onClick": [ <call>, ... ], "onPointerDown": [...], "onPointerUp": [...],
//        "normalColor": "#ffffff", "pressedColor": "#c8c8c8", "disabledColor": "#c8c8c880"}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Button : public Behaviour {
public:
    bool interactable = true;
    UiEvent onClick;
    UiEvent onPointerDown;
    UiEvent onPointerUp;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string shortcut;
    bool slides = false;

    bool isPressed() const { return presses_ > 0; }
    Color tint() const;
    // A click from code (or a shortcut): runs onClick when active and interactable.
    void click();

    // Pointer steps, sent by the UI system.
    void pointerDown();
    void pointerUp();

    void awake() override;
    void onDisable() override { presses_ = 0; }
    static void reflect(Reflect<Button>& r);

private:
    int presses_ = 0; // fingers holding it
};

} // namespace engine
