#pragma once
// Small services: a seeded random source, the game log and the engine's debug channel, and the
// queue through which other threads hand work to the main loop.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform in [min, max], both ends included (the bounds may come in either order).
    float range(float min, float max);
    // Uniform integer in [min, max).
    int rangeInt(int min, int max);
    std::uint32_t next();

private:
    std::uint64_t state_[2]{};
};

// The game's own log (the ad network's events): standard error on the desktop, the system log
// on a phone. Engine diagnostics go to debugLog, which is off unless enabled.
void log(const std::string& message);
void setLogSink(std::function<void(const std::string&)> sink); // tests capture the log
void debugLog(const std::string& message);
void setDebugLog(bool on);
bool debugLogEnabled();

// Work posted from any thread, run on the main thread at one fixed point of the frame.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs what was posted before the call; work posted meanwhile waits for the next drain.
    void drain();
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

} // namespace engine
