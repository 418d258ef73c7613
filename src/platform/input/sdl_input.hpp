#pragma once
// Real input from SDL: the window loop hands every SDL event to handle(); at the start of each
// frame poll() writes what happened into the engine's input.
//
//   "Horizontal"  Left/Right arrows and A/D (-1, 0, 1); else a game pad's left stick (dead zone
//                 0.25) or d-pad
//   "Jump"        Space, Up, W; pad A
//   "Fire1"       Left Ctrl, X, J; pad X and B
//   named keys    "Escape" and "P" (each also gives "Pause"), pad Start -> "Pause",
//                 the phone's back button -> "Back" and "Pause", "F3", "F11", "F12";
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

namespace engine {

class SdlInput : public InputSource {
public:
    // Window pixels -> view units (the letterbox mapping of the window).
    std::function<Vec2(float x, float y)> windowToView = [](float x, float y) { return Vec2{x, y}; };
    // Normalised touch position (0..1 of the window) -> view units.
    std::function<Vec2(float x, float y)> touchToView = [](float x, float y) { return Vec2{x * 1920.0f, y * 1080.0f}; };

    void handle(const SDL_Event& e);
    void poll(Input& input, unsigned long long frame) override;
    void releaseAll(); // e.g. when focus goes

    static constexpr float kStickDeadZone = 0.25f;

private:
    void setHeld(const std::string& source, const std::string& button, bool held);
    float keyboardAxis() const;
    float padAxis() const;

    std::set<SDL_Scancode> keys_;
    std::map<std::string, std::set<std::string>> held_; // button -> sources holding it
    std::set<std::string> pendingDowns_;
    std::vector<std::string> pendingKeys_;
    std::vector<PointerEvent> pendingPointers_;
    struct Pad {
        SDL_GameController* controller = nullptr;
        float stickX = 0;
        bool left = false, right = false;
    };
    std::map<SDL_JoystickID, Pad> pads_;
    bool mouseDown_ = false;
};

} // namespace engine
