#pragma once
// Menus without a pointer: a menu, panel or card whose buttons (and sliders) the arrow keys and a
// pad's d-pad move between, Confirm (Enter, Space, pad A) clicks, left and right move a slider and Back
// (Escape, pad B, the back button) answers. Every button under the scope's object belongs to it, but for
// those under a scope nested inside it. Of the scopes open (active, on screen, standing still), the one drawn
// on top takes the keys.
//
// The focus mark (a gold frame round the focused button) shows from the first menu key on, on
// the first of `first` that can be pressed (else the first button), and in every scope opened
// after, until the pointer or a finger is used again: a player who never presses a menu key sees
// the menus as they were. The first key that shows the mark does nothing else. A focused button
// inside a scroll area is scrolled into view.
//
// JSON: {"type": "FocusScope", "first": ["#play"], "onBack": [ <call>, ... ]}
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Button;
class Slider;
class Input;

class FocusScope : public Behaviour {
  public:
    std::vector<ObjectRef> first;
    UiEvent onBack;

    // From a menu key to the next pointer press, across scenes.
    static bool keysInUse() { return keysInUse_; }
    static void setKeysInUse(bool on) { keysInUse_ = on; }

    // What can be focused: buttons and sliders (left and right move a focused slider).
    Behaviour* focused() const;
    std::vector<Behaviour*> buttons() const; // in drawing order
    bool open() const;
    // The scope that takes the keys this frame (none: nullptr).
    static FocusScope* top(Engine& engine);

    void awake() override;
    void update() override;
    void onDisable() override;
    static void reflect(Reflect<FocusScope>& r);

  private:
    static FocusScope* topNow(Engine& engine);
    static bool anyMenuKey(const Input& in);
    void noteWhereItStands(); // once a frame: where it is, and whether it stood there the frame before
    void move(Vec2 direction);
    void focus(Behaviour* b);
    void placeMark();
    void hideMark();

    std::weak_ptr<Behaviour> focused_;
    ObjectRef mark_;
    Rect lastRect_{};
    unsigned long long lastSeen_ = 0;
    bool settled_ = false;
    static bool keysInUse_;
};

} // namespace engine
