#pragma once
// The game's view of input, read once per frame: named axes (-1..1), named buttons (held, and
// went down / up this frame), named keys that went down this frame, and pointer events in canvas
// units. Sources (scripted, keyboard/game pad/touch) fill it at the start of each frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    Vec2 position; // view units (1920 x 1080), origin top-left
    int id = 0;    // finger id; the mouse is 0
};

class Input {
public:
    // Called by the loop before the sources: clears the per-frame "down/up" marks.
    void beginFrame();

    float getAxisRaw(const std::string& axis) const;
    bool getButton(const std::string& button) const;
    bool getButtonDown(const std::string& button) const;
    bool getButtonUp(const std::string& button) const;
    bool keyDown(const std::string& key) const; // a named key (e.g. "Escape", "Pause") went down
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    // A finger (pointer id 1 and up; the mouse is 0) has touched the screen since the start.
    bool touchUsed() const { return touchUsed_; }
    // No button or axis (keys, a game pad, recorded input) has been used since the last touch.
    bool touchLatest() const { return touchUsed_ && !keysOrPadSinceTouch_; }
    bool keysOrPadUsed() const { return keysOrPadUsed_; }

    // Sources write through these.
    void setAxis(const std::string& axis, float value);
    void pressButton(const std::string& button);
    void releaseButton(const std::string& button);
    void pressKey(const std::string& key);
    void addPointer(PointerEvent e);

    const std::map<std::string, float>& axes() const { return axes_; }
    const std::map<std::string, bool>& buttons() const { return held_; }
    const std::vector<std::string>& buttonsDown() const { return down_; }
    const std::vector<std::string>& buttonsUp() const { return up_; }
    const std::vector<std::string>& keysDown() const { return keys_; }

private:
    std::map<std::string, float> axes_;
    std::map<std::string, bool> held_;
    std::vector<std::string> down_, up_, keys_;
    std::vector<PointerEvent> pointer_;
    bool touchUsed_ = false;
    bool keysOrPadUsed_ = false;
    bool keysOrPadSinceTouch_ = false;
    void keysOrPad() { keysOrPadUsed_ = keysOrPadSinceTouch_ = true; }
};

// Something that feeds the input each frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(Input& input, unsigned long long frame) = 0;
};

} // namespace engine
