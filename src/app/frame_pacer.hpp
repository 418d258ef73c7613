#pragma once

#include <chrono>

namespace app {

// Paces a run to a clock of its own, a step apart: waking late from one sleep doesn't push every later
// frame back, so the run keeps its rate. A frame that ends more than a step behind (a stall) starts the
// count again from its end instead of rushing frames to catch up.
template <class Clock>
class FramePacer {
public:
    using time_point = typename Clock::time_point;
    using duration = typename Clock::duration;

    FramePacer(time_point start, duration step) : due_(start), step_(step) {}

    // When the next frame is due, given when this frame's work ended.
    time_point next(time_point worked) {
        due_ += step_;
        if (due_ < worked - step_) due_ = worked;
        return due_;
    }

private:
    time_point due_;
    duration step_;
};

} // namespace app
