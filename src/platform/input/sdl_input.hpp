#pragma once
// Real input from SDL: the window loop hands every SDL event to handle(); at the start of each
// frame poll() writes what happened into the engine's input.
//
// The actions come from the controls (platform/input/bindings.hpp; by default):
//   "Horizontal"  run left / run right: Left/Right arrows and A/D, a pad's d-pad (-1, 0, 1); else
//                 a game pad's left stick (dead zone 0.25)
//   "Jump"        Space, Up, W; pad A
//   "Fire1"       Left Ctrl, X, J; pad X and B
//   "Pause"       Escape, P; pad Start
// Named keys that no binding changes:
//   menus         the arrows and the d-pad -> "Up", "Down", "Left", "Right" (held arrows repeat);
//                 Enter, Space, pad A -> "Confirm"; Escape, pad B -> "Back"
//   others        "Escape", "P", the phone's back button -> "Back" and "Pause", "F3", "F11", "F12";
//                 "FocusLost", "FocusGained", "Background" (the app went to the background),
//                 "Foreground"
//   pointers      mouse (id 0) and fingers (id 1 + finger index) as pointer events in view units
//
// Game pads are opened when they are plugged in and closed when they go; buttons held on a pad
// that goes are released.
#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/input/bindings.hpp"

namespace engine {

class SdlInput : public InputSource {
public:
    // Window pixels -> view units (the letterbox mapping of the window).
    std::function<Vec2(float x, float y)> windowToView = [](float x, float y) { return Vec2{x, y}; };
    // Normalised touch position (0..1 of the window) -> view units.
    std::function<Vec2(float x, float y)> touchToView = [](float x, float y) { return Vec2{x * 1920.0f, y * 1080.0f}; };

    explicit SdlInput(Bindings& bindings = Bindings::shared()) : bindings_(bindings) {}
    void handle(const SDL_Event& e);
    void poll(Input& input, unsigned long long frame) override;
    void releaseAll(); // e.g. when focus goes

    static constexpr float kStickDeadZone = 0.25f;

private:
    void setHeld(const std::string& source, const std::string& button, bool held);
    void key(const SDL_KeyboardEvent& e, bool down);
    void padButton(const SDL_ControllerButtonEvent& e, bool down);
    void namedKeys(SDL_Scancode s, bool repeat);
    void release(const std::string& source);
    float axisOf(const std::set<int>& held, bool pad) const;
    float keyboardAxis() const;
    float padAxis() const;

    Bindings& bindings_;

    std::set<int> keys_; // scancodes held
    std::map<std::string, std::set<std::string>> held_; // button -> sources holding it
    std::set<std::string> pendingDowns_;
    std::vector<std::string> pendingKeys_;
    std::vector<PointerEvent> pendingPointers_;
    struct Pad {
        SDL_GameController* controller = nullptr;
        float stickX = 0;
        std::set<int> held; // buttons
    };
    std::map<SDL_JoystickID, Pad> pads_;
    bool mouseDown_ = false;
};

} // namespace engine
