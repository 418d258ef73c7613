// A paced run's frames: due a step apart from the start, whatever each frame costs or however late a
// sleep wakes, until a stall puts it more than a step behind.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/frame_pacer.hpp"

namespace {

// A clock whose time points the test writes down (in milliseconds from zero).
struct MsClock {
    using duration = std::chrono::milliseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<MsClock>;
    static constexpr bool is_steady = true;
};

MsClock::time_point at(long ms) { return MsClock::time_point(std::chrono::milliseconds(ms)); }

struct Case {
    const char* name;
    std::vector<long> worked;   // when each frame's work ended
    std::vector<long> expected; // when the next frame is due, after each
};

} // namespace

TEST(FramePacer, FramesAreDueAStepApartUntilAStall) {
    const Case cases[] = {
        {"cheap frames", {3, 13, 23, 33}, {10, 20, 30, 40}},
        // Woken 4 ms late by the sleep: the next frame starts late and ends late, but is still due on the clock.
        {"late wakes keep the clock", {3, 17, 24, 33}, {10, 20, 30, 40}},
        // A frame over its step: the next one is already due and starts at once, then the clock holds.
        {"one long frame is caught up", {3, 25, 27, 33}, {10, 20, 30, 40}},
        // Ending more than a step behind: the count starts again from that frame's end.
        {"a stall starts the count again", {3, 45, 48, 58}, {10, 45, 55, 65}},
    };
    for (const Case& c : cases) {
        app::FramePacer<MsClock> pacer(at(0), std::chrono::milliseconds(10));
        std::vector<long> due;
        for (long w : c.worked) due.push_back(pacer.next(at(w)).time_since_epoch().count());
        EXPECT_EQ(due, c.expected) << c.name;
    }
}
