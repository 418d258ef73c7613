/*
 * Turns SDL events into the engine's input in two stages. handle() updates lasting state (keys,
 * pads and the sources holding each button) and queues what happens once, such as taps, named keys
 * and pointer events. poll() then writes the lasting state to Input and empties the queues. A
 * button is tied to the sources that hold it, so with Space and W both down, letting go of Space
 * leaves "Jump" held.
 */
#include "platform/input/sdl_input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const char* keyButton(SDL_Scancode s) {
    switch (s) {
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: return "Jump";
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_X:
    case SDL_SCANCODE_J: return "Fire1";
    default: return nullptr;
    }
}
const char* padButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "Jump";
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_B: return "Fire1";
    default: return nullptr;
    }
}
std::string padSource(SDL_JoystickID id) { return "pad" + std::to_string(id); }
} // namespace

// The entry made for a button stays in held_ when its last source leaves, because poll() walks
// held_ to find the buttons it has to release.
void SdlInput::setHeld(const std::string& source, const std::string& button, bool held) {
    auto& s = held_[button];
    if (held) {
        if (s.empty()) pendingDowns_.insert(button); // a tap within one frame still counts
        s.insert(source);
    }
    else {
        s.erase(source);
    }
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        // Scancodes name key positions, so W, A and D stay in the same place on every keyboard
        // layout.
        SDL_Scancode sc = e.key.keysym.scancode;
        if (down)
            keys_.insert(sc);
        else
            keys_.erase(sc);
        if (const char* b = keyButton(sc)) setHeld("key" + std::to_string(sc), b, down);
        // A held key sends repeated key-downs. Without the repeat test, holding Escape would queue
        // "Pause" again and again.
        if (down && !e.key.repeat) {
            switch (sc) {
            case SDL_SCANCODE_ESCAPE:
                pendingKeys_.push_back("Escape");
                pendingKeys_.push_back("Pause");
                break;
            case SDL_SCANCODE_P:
                pendingKeys_.push_back("P");
                pendingKeys_.push_back("Pause");
                break;
            case SDL_SCANCODE_AC_BACK:
                pendingKeys_.push_back("Back");
                pendingKeys_.push_back("Pause");
                break;
            case SDL_SCANCODE_F3: pendingKeys_.push_back("F3"); break;
            case SDL_SCANCODE_F11: pendingKeys_.push_back("F11"); break;
            case SDL_SCANCODE_F12: pendingKeys_.push_back("F12"); break;
            default: break;
            }
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            // For an added device `which` is a device index, but the later events carry the
            // instance id, so the pad is filed under the id.
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            pads_[id].controller = c;
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it != pads_.end()) {
            if (it->second.controller) SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
        }
        // Without this, a button held on the departed pad would stay down with nothing left to
        // release it.
        for (auto& [button, sources] : held_) sources.erase(padSource(e.cdevice.which));
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // This makes an entry with a null controller for a pad that isn't in the map, hence the
        // pointer test before closing.
        Pad& pad = pads_[e.cbutton.which];
        if (const char* b = padButton(e.cbutton.button)) setHeld(padSource(e.cbutton.which), b, down);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) pad.left = down;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) pad.right = down;
        if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pendingKeys_.push_back("Pause");
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        // The raw range is -32768 to 32767, so full left comes out just below -1; padAxis() clamps
        // it.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pads_[e.caxis.which].stickX = e.caxis.value / 32767.0f;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report touches as mouse events. They are skipped, or a finger would arrive
        // twice: as pointer 0 and under its own id.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        pendingPointers_.push_back({mouseDown_ ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                    windowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        pendingPointers_.push_back(
            {PointerEvent::Kind::Move, windowToView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        PointerEvent::Kind k = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                               : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                        : PointerEvent::Kind::Move;
        // Finger ids from 0 up map to 1 to 1000, leaving 0 for the mouse: 1234 gives 1 + 234 =
        // 235.
        pendingPointers_.push_back({k, touchToView(e.tfinger.x, e.tfinger.y), 1 + static_cast<int>(e.tfinger.fingerId % 1000)});
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pendingKeys_.push_back("FocusLost");
            releaseAll();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            pendingKeys_.push_back("FocusGained");
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        pendingKeys_.push_back("Background");
        releaseAll();
        break;
    case SDL_APP_DIDENTERFOREGROUND: pendingKeys_.push_back("Foreground"); break;
    default: break;
    }
}

// Lets go of whatever is held, since the matching releases may not arrive once the focus is gone.
// The pads stay open, and taps already noted still reach the next poll().
void SdlInput::releaseAll() {
    keys_.clear();
    for (auto& [button, sources] : held_) sources.clear();
    for (auto& [id, pad] : pads_) {
        pad.left = pad.right = false;
        pad.stickX = 0;
    }
    if (mouseDown_) {
        mouseDown_ = false;
        // Closes the press that was begun, so that its Down isn't left without an Up.
        pendingPointers_.push_back({PointerEvent::Kind::Up, {-1, -1}, 0});
    }
}

// Opposite keys cancel out to 0, and at 0 poll() asks the pads instead.
float SdlInput::keyboardAxis() const {
    auto held = [&](SDL_Scancode s) { return keys_.count(s) > 0; };
    float v = 0;
    if (held(SDL_SCANCODE_RIGHT) || held(SDL_SCANCODE_D)) v += 1;
    if (held(SDL_SCANCODE_LEFT) || held(SDL_SCANCODE_A)) v -= 1;
    return v;
}

float SdlInput::padAxis() const {
    float best = 0;
    for (auto& [id, pad] : pads_) {
        float v = 0;
        if (pad.right) v += 1;
        if (pad.left) v -= 1;
        // The d-pad goes before the stick, which counts only when the d-pad gives 0. A stick at
        // 0.2 is ignored, while 0.25 passes unchanged.
        if (v == 0 && std::fabs(pad.stickX) >= kStickDeadZone) v = std::clamp(pad.stickX, -1.0f, 1.0f);
        // The strongest pad wins: 0.4 and -0.7 give -0.7. On a tie the earlier pad in the map
        // stays.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

void SdlInput::poll(Input& input, unsigned long long) {
    float h = keyboardAxis();
    if (h == 0) h = padAxis();
    input.setAxis("Horizontal", h);
    for (auto& [button, sources] : held_) {
        // A tap that ended before this poll has no source left but is still in pendingDowns_, so
        // it is pressed here. The next line releases it once getButton() reports it held.
        if (!sources.empty() || pendingDowns_.count(button)) input.pressButton(button);
        if (sources.empty() && input.getButton(button)) input.releaseButton(button);
    }
    pendingDowns_.clear();
    for (auto& k : pendingKeys_) input.pressKey(k);
    for (auto& p : pendingPointers_) input.addPointer(p);
    pendingKeys_.clear();
    pendingPointers_.clear();
}

} // namespace engine
