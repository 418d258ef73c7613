#pragma once
// Recorded input, in a plain text format, one event per line:
//
//   # comment
//   <frame> axis <name> <value>        the axis holds this value from this frame on
//   <frame> down <button>              the button goes down (and stays held)
//   <frame> up <button>                the button is released
//   <frame> tap <button>               down in this frame, up in the next
//   <frame> key <name>                 a named key went down (Escape, Pause, Back, F3, ...)
//   <frame> pointer down|up|move <x> <y> [id]   view units (1920 x 1080), origin top-left
//   <frame> click <x> <y>              pointer down in this frame, up in the next
//   <frame> ad watch                   the ad on screen is watched to its end, then closed
//   <frame> ad close                   the ad on screen is closed now (a rewarded one earns nothing)
//
// The two ad lines are the named keys AdWatch and AdClose (a recording writes them as keys).
// Frames count from 1 (the first frame run). Lines must come in frame order.
#include <algorithm>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/core/input.hpp"

namespace engine {

inline constexpr const char* kAdWatchKey = "AdWatch";
inline constexpr const char* kAdCloseKey = "AdClose";

struct ReplayEvent {
    unsigned long long frame = 0;
    std::string kind;   // axis, down, up, key, pointer
    std::string name;   // axis/button/key name, or down|up|move for pointers
    float value = 0;    // axis value
    Vec2 position{};    // pointer position
    int id = 0;
};

class Replay {
public:
    // Throws std::runtime_error with "line N: ..." on a malformed file.
    static Replay parse(const std::string& text);
    static Replay load(const std::string& path);
    std::string format() const;
    void save(const std::string& path) const; // written atomically
    const std::vector<ReplayEvent>& events() const { return events_; }
    void add(ReplayEvent e) { events_.push_back(std::move(e)); }
    unsigned long long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ReplayEvent> events_;
};

// Plays a replay into the input.
class ReplaySource : public InputSource {
public:
    explicit ReplaySource(Replay replay) : replay_(std::move(replay)) {}
    void poll(Input& input, unsigned long long frame) override;

private:
    Replay replay_;
    std::size_t next_ = 0;
};

// Wraps another source and writes down what it produced, frame by frame.
class RecordingSource : public InputSource {
public:
    explicit RecordingSource(InputSource* inner) : inner_(inner) {}
    void poll(Input& input, unsigned long long frame) override;
    const Replay& recording() const { return recording_; }

private:
    InputSource* inner_;
    Replay recording_;
    std::map<std::string, float> lastAxes_;
    std::map<std::string, bool> lastHeld_;
};

} // namespace engine
