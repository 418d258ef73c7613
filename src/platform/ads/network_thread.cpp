#include "platform/ads/network_thread.hpp"

#include <algorithm>

#include "platform/compat/threads.hpp"

namespace engine::ads {

NetworkThread::NetworkThread(Clock clock) : clock_(clock) {
    if constexpr (kHasThreads) worker_ = std::thread([this] { run(); });
}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void NetworkThread::post(std::function<void()> job, unsigned frames, double seconds) {
    {
        std::lock_guard lock(mutex_);
        auto at = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(seconds));
        jobs_.push_back({frame_ + frames, at, ++order_, std::move(job)});
    }
    wake_.notify_all();
}

bool NetworkThread::due(const Job& j) const {
    return clock_ == Clock::Frames ? j.dueFrame <= frame_ : j.dueTime <= std::chrono::steady_clock::now();
}

// The earliest due job in posting order, or end().
std::vector<NetworkThread::Job>::iterator NetworkThread::nextDue() {
    auto best = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
        if (due(*it) && (best == jobs_.end() || it->order < best->order)) best = it;
    return best;
}

void NetworkThread::advanceFrame() {
    std::unique_lock lock(mutex_);
    ++frame_;
    if constexpr (!kHasThreads) {
        // No thread to run them: the due jobs run here, on the loop's thread.
        for (auto it = nextDue(); it != jobs_.end(); it = nextDue()) {
            std::function<void()> work = std::move(it->work);
            jobs_.erase(it);
            lock.unlock();
            work();
            work = nullptr;
            lock.lock();
        }
        return;
    }
    // Most frames nothing falls due: the thread is left asleep (waking it costs the loop a trip
    // through the scheduler every frame).
    if (!running_ && nextDue() == jobs_.end()) return;
    wake_.notify_all();
    idle_.wait(lock, [&] { return stop_ || (!running_ && nextDue() == jobs_.end()); });
}

void NetworkThread::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        auto it = nextDue();
        if (it == jobs_.end()) {
            idle_.notify_all();
            if (clock_ == Clock::RealTime && !jobs_.empty()) {
                auto soonest = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
                                   return a.dueTime < b.dueTime;
                               })->dueTime;
                wake_.wait_until(lock, soonest);
            } else {
                wake_.wait(lock);
            }
            continue;
        }
        std::function<void()> work = std::move(it->work);
        jobs_.erase(it);
        running_ = true;
        lock.unlock();
        work();
        work = nullptr; // what the job held goes on this thread, before the loop hears it is done
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

} // namespace engine::ads
