/*
 * Supplies random numbers, logging and a work queue to the rest of the engine. A seed is spread
 * over two state words, and each draw advances them, so equal seeds and equal calls give equal
 * results. The sink and the debug switch are shared by the whole process and have no lock; the
 * queue guards its list with a mutex.
 */
#include "platform/core/services.hpp"

#include <cstdio>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::function<void(const std::string&)>& logSink() {
    // A local static is built on first use, so logging works even while other globals are still
    // being set up.
    static std::function<void(const std::string&)> sink;
    return sink;
}
bool g_debug = false;
} // namespace

void Random::reseed(std::uint64_t seed) {
    state_[0] = splitmix(seed);
    state_[1] = splitmix(seed);
}

std::uint32_t Random::next() {
    // xorshift128+
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

float Random::range(float min, float max) {
    // 24 random bits over [0, 2^24] inclusive so both bounds can come out.
    std::uint32_t r = next() % ((1u << 24) + 1u);
    // The remainder runs from 0 to 2^24, so t runs from 0 to 1: range(2, 6) with r = 2^23 gives t
    // = 0.5 and returns 4.
    float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

int Random::rangeInt(int min, int max) {
    // An empty range gives min and draws nothing, which also keeps the remainder below from
    // dividing by zero.
    if (max <= min) return min;
    return min + static_cast<int>(next() % static_cast<std::uint32_t>(max - min));
}

void log(const std::string& message) {
    if (logSink()) {
        logSink()(message);
        return;
    }
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "Brindlecove", "%s", message.c_str());
#else
    std::fprintf(stderr, "%s\n", message.c_str());
#endif
}

void setLogSink(std::function<void(const std::string&)> sink) { logSink() = std::move(sink); }

void debugLog(const std::string& message) {
    if (g_debug) std::fprintf(stderr, "[engine] %s\n", message.c_str());
}
void setDebugLog(bool on) { g_debug = on; }
bool debugLogEnabled() { return g_debug; }

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The list is swapped out under the lock and run without it, so work may call post()
        // without a deadlock.
        batch.swap(items_);
    }
    for (auto& w : batch) w();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

} // namespace engine
