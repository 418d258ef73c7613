#pragma once
// The ad network's own thread: jobs run there when they fall due, on one of two clocks.
//   frames     a job is due after a number of frames; the loop calls advanceFrame() once a frame,
//              which returns when every job due by then has run (headless runs and tests stay
//              repeatable while the events still come from this thread);
//   real time  a job is due after a number of seconds and runs as soon as it is.
// Jobs due at the same time run in the order they were posted. Pending jobs end with the thread.
// A build without threads (the browser's) has no such thread: advanceFrame(), called every frame
// on either clock, runs the due jobs in place.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ads {

class NetworkThread {
  public:
    enum class Clock { Frames, RealTime };
    explicit NetworkThread(Clock clock);
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    Clock clock() const { return clock_; }
    // After `frames` frames (frame clock) or `seconds` (real time); 0 and 0 is "as soon as it can".
    void post(std::function<void()> job, unsigned frames, double seconds);
    // One frame has passed (frame clock; every clock without threads); returns once the jobs due
    // by now have run.
    void advanceFrame();
    bool onThisThread() const { return std::this_thread::get_id() == worker_.get_id(); }

  private:
    struct Job {
        std::uint64_t dueFrame;
        std::chrono::steady_clock::time_point dueTime;
        std::uint64_t order;
        std::function<void()> work;
    };
    bool due(const Job& j) const;
    std::vector<Job>::iterator nextDue();
    void run();

    const Clock clock_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Job> jobs_;
    std::uint64_t frame_ = 0, order_ = 0;
    bool running_ = false, stop_ = false;
    std::thread worker_;
};

} // namespace engine::ads
