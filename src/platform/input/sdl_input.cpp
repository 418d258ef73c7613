/*
 * Turns SDL events into the game's input, one poll at a time. Between polls, handle keeps held
 * keys, pad buttons and stick positions as state, while named keys, pointer events and fresh
 * button presses wait in queues. poll then works out the axis, hands everything to Input and
 * empties the queues. A game button stays held as long as one of its sources, a key or a pad
 * button, holds it; a source is let go by its own name, whatever the bindings say by then.
 */
#include "platform/input/sdl_input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::string padSource(SDL_JoystickID id) { return "pad" + std::to_string(id); }
std::string keySource(int scancode) { return "key" + std::to_string(scancode); }
const char* menuDirection(SDL_Scancode s) {
    switch (s) {
    case SDL_SCANCODE_UP: return "Up";
    case SDL_SCANCODE_DOWN: return "Down";
    case SDL_SCANCODE_LEFT: return "Left";
    case SDL_SCANCODE_RIGHT: return "Right";
    default: return nullptr;
    }
}
const char* padMenuKey(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
    case SDL_CONTROLLER_BUTTON_A: return "Confirm";
    case SDL_CONTROLLER_BUTTON_B: return "Back";
    default: return nullptr;
    }
}
} // namespace

// held_ maps a game button to the set of sources holding it. With Space and W both on Jump,
// letting go of Space leaves W in the set and Jump stays held; key repeats add nothing, as the
// source is already there.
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

void SdlInput::release(const std::string& source) {
    // Looks through all the buttons, because the binding may have changed since the press.
    for (auto& [button, sources] : held_) sources.erase(source);
}

// Keys no binding changes: the menus' and the window's.
void SdlInput::namedKeys(SDL_Scancode s, bool repeat) {
    if (const char* d = menuDirection(s)) pendingKeys_.push_back(d); // held arrows step through a menu
    if (repeat) return;
    switch (s) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: pendingKeys_.push_back("Confirm"); break;
    case SDL_SCANCODE_ESCAPE:
        pendingKeys_.push_back("Escape");
        pendingKeys_.push_back("Back");
        break;
    case SDL_SCANCODE_P: pendingKeys_.push_back("P"); break;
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

void SdlInput::key(const SDL_KeyboardEvent& e, bool down) {
    const int sc = e.keysym.scancode;
    // Only fresh presses are offered; releases still go through, so a key held since before the
    // capture can let go of its button.
    if (down && !e.repeat && bindings_.capturing()) {
        bindings_.offer({false, sc}); // press to bind: the press binds and plays nothing
        return;
    }
    if (down) {
        keys_.insert(sc);
    } else {
        keys_.erase(sc);
        release(keySource(sc)); // whatever it was bound to when it went down
    }
    if (down) namedKeys(e.keysym.scancode, e.repeat);
    const BoundAction* a = bindings_.actionOf({false, sc});
    if (!a || !down) return;
    if (!a->button.empty()) setHeld(keySource(sc), a->button, true);
    if (!a->key.empty() && !e.repeat) pendingKeys_.push_back(a->key);
}

void SdlInput::padButton(const SDL_ControllerButtonEvent& e, bool down) {
    if (down && bindings_.capturing()) {
        bindings_.offer({true, e.button});
        return;
    }
    Pad& pad = pads_[e.which];
    const std::string source = padSource(e.which) + "/" + std::to_string(e.button);
    if (!down) {
        pad.held.erase(e.button);
        release(source);
        return;
    }
    pad.held.insert(e.button);
    if (const char* k = padMenuKey(e.button)) pendingKeys_.push_back(k);
    const BoundAction* a = bindings_.actionOf({true, e.button});
    if (!a) return;
    if (!a->button.empty()) setHeld(source, a->button, true);
    if (!a->key.empty()) pendingKeys_.push_back(a->key);
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key, e.type == SDL_KEYDOWN); break;
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device, "which" is a device index; later events carry the instance id, so
        // pads_ is keyed by that id.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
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
        // The slash ends the id: removing pad 1 must drop pad1/0 but not pad10/0.
        for (auto& [button, sources] : held_)
            std::erase_if(sources, [&](const std::string& src) { return src.rfind(padSource(e.cdevice.which) + "/", 0) == 0; });
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: padButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION:
        // Only the left stick's sideways axis is kept. The value runs from -32768 to 32767, so
        // full left comes out slightly below -1; padAxis clamps it.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pads_[e.caxis.which].stickX = e.caxis.value / 32767.0f;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a mouse; those copies are skipped, since the finger
        // events below carry the touch already.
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
        // Pointer 0 is the mouse, so fingers start at 1: finger id 0 gives 1, id 2003 gives 4.
        pendingPointers_.push_back({k, touchToView(e.tfinger.x, e.tfinger.y), 1 + static_cast<int>(e.tfinger.fingerId % 1000)});
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            pendingKeys_.push_back("FocusLost");
            // Releases made while another window has the focus may not arrive here, so what is
            // held is let go now.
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

void SdlInput::releaseAll() {
    keys_.clear();
    for (auto& [button, sources] : held_) sources.clear();
    for (auto& [id, pad] : pads_) {
        pad.held.clear();
        pad.stickX = 0;
    }
    if (mouseDown_) {
        mouseDown_ = false;
        // Closes the mouse press that is still open, at (-1, -1) instead of a real position.
        pendingPointers_.push_back({PointerEvent::Kind::Up, {-1, -1}, 0});
    }
}

// The run actions held: each adds its end of the axis (left and right together cancel out).
float SdlInput::axisOf(const std::set<int>& held, bool pad) const {
    float v = 0;
    for (const BoundAction& a : bindings_.actions()) {
        if (a.axis != "Horizontal") continue;
        const auto& codes = pad ? a.pads : a.keys;
        // An action counts once however many of its keys are down: A and Left both on RunLeft
        // (value -1) still give -1.
        if (std::any_of(codes.begin(), codes.end(), [&](int c) { return held.count(c) > 0; })) v += a.value;
    }
    return std::clamp(v, -1.0f, 1.0f);
}

float SdlInput::keyboardAxis() const { return axisOf(keys_, false); }

float SdlInput::padAxis() const {
    float best = 0;
    for (auto& [id, pad] : pads_) {
        float v = axisOf(pad.held, true);
        // Buttons win over the stick, which counts only from the edge of the dead zone outwards.
        if (v == 0 && std::fabs(pad.stickX) >= kStickDeadZone) v = std::clamp(pad.stickX, -1.0f, 1.0f);
        // The strongest pad wins: 0.6 on one and -1 on another give -1; on a tie the first stays.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

void SdlInput::poll(Input& input, unsigned long long) {
    float h = keyboardAxis();
    // The pads are asked when the keyboard gives 0, which includes left and right held together.
    if (h == 0) h = padAxis();
    input.setAxis("Horizontal", h);
    for (auto& [button, sources] : held_) {
        // A tap that began and ended since the last poll has no source left but is in
        // pendingDowns_: it is pressed here, then released by the next line if Input reports it
        // down.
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
