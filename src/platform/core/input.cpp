/*
 * Holds what the input sources report and answers the game's questions about it. Axes and held
 * buttons carry over from frame to frame, while the down, up, key and pointer lists last only
 * until beginFrame empties them.
 */
#include "platform/core/input.hpp"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    keys_.clear();
    pointer_.clear();
}

float Input::getAxisRaw(const std::string& axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0f : it->second;
}

bool Input::getButton(const std::string& button) const {
    auto it = held_.find(button);
    return it != held_.end() && it->second;
}

bool Input::getButtonDown(const std::string& button) const {
    return std::find(down_.begin(), down_.end(), button) != down_.end();
}

bool Input::getButtonUp(const std::string& button) const {
    return std::find(up_.begin(), up_.end(), button) != up_.end();
}

bool Input::keyDown(const std::string& key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::setAxis(const std::string& axis, float value) {
    // Compares with the old value, so it must come before the write: only leaving 0 counts as use,
    // not staying at 0.5.
    if (value != 0 && getAxisRaw(axis) == 0) keysOrPad();
    axes_[axis] = std::clamp(value, -1.0f, 1.0f);
}

void Input::pressButton(const std::string& button) {
    keysOrPad();
    // Press, release and press again within one frame still gives a single down mark.
    if (!getButton(button) && !getButtonDown(button)) down_.push_back(button);
    held_[button] = true;
}

void Input::releaseButton(const std::string& button) {
    // Releasing a button that isn't held leaves no up mark.
    if (getButton(button)) up_.push_back(button);
    held_[button] = false;
}

void Input::pressKey(const std::string& key) {
    if (!keyDown(key)) keys_.push_back(key);
}

void Input::addPointer(PointerEvent e) {
    if (e.id > 0 && e.kind == PointerEvent::Kind::Down) {
        touchUsed_ = true;
        keysOrPadSinceTouch_ = false;
    }
    pointer_.push_back(e);
}

} // namespace engine
