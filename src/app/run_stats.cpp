/*
 * Collects one record per frame and reduces them to JSON at the end. Wall and CPU times are
 * differences between successive frame() calls, with the constructor giving the first reading, so
 * waiting between frames counts in wall time but not in the work time passed in. write()
 * summarises only the frames that began in the final scene.
 */
#include "app/run_stats.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

namespace {
double clockMs(clockid_t id) {
    timespec t{};
    clock_gettime(id, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Mean and percentiles of one series (nearest rank).
nlohmann::json summary(std::vector<double> v) {
    double total = 0;
    for (double x : v) total += x;
    std::sort(v.begin(), v.end());
    // The index is q times the size, rounded down: of 10 sorted values p50 is index 5, the sixth
    // smallest, and p99 is index 9.
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))]; };
    return {{"mean", total / static_cast<double>(v.size())}, {"p50", at(0.5)}, {"p95", at(0.95)},
            {"p99", at(0.99)}, {"max", v.back()}};
}
} // namespace

RunStats::RunStats() : lastWall_(nowMs()), lastCpu_(processCpuMs()) {}

double RunStats::nowMs() { return clockMs(CLOCK_MONOTONIC); }
double RunStats::processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }

double RunStats::processAgeMs() {
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot.
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the command name in parentheses, which may itself hold spaces or ')', so
    // fields are counted from after the last ')', where field 3 begins.
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    // Ticks become seconds: 4550 ticks at 100 a second are 45.5 s after boot, which is then taken
    // from the time since boot.
    double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return clockMs(CLOCK_BOOTTIME) - started * 1000.0;
}

double RunStats::peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void RunStats::frame(const std::string& sceneBefore, const std::string& sceneAfter, double workMs) {
    // A negative value means not yet measured; if processAgeMs() returns -1, the next frame tries
    // again.
    if (firstFrameMs_ < 0) firstFrameMs_ = processAgeMs();
    double wall = nowMs(), cpu = processCpuMs();
    frames_.push_back({sceneBefore, workMs, wall - lastWall_, cpu - lastCpu_});
    // The record above went under the scene the frame began in, so a long load stays out of the
    // new scene's percentiles and is kept here instead.
    if (sceneAfter != sceneBefore) {
        loadedScene_ = sceneAfter;
        loadMs_ = workMs;
    }
    lastWall_ = wall;
    lastCpu_ = cpu;
}

bool RunStats::write(const std::string& path, const std::string& finalScene) const {
    std::vector<double> work, wall, cpu;
    for (auto& f : frames_)
        if (f.scene == finalScene) {
            work.push_back(f.workMs);
            wall.push_back(f.wallMs);
            cpu.push_back(f.cpuMs);
        }
    nlohmann::json out = {{"firstFrameMs", firstFrameMs_}, {"frames", frames_.size()},
                          {"scene", finalScene}, {"sceneFrames", work.size()}, {"peakMemoryMb", peakMemoryMb()}};
    if (loadedScene_ == finalScene) out["loadMs"] = loadMs_;
    // summary() needs at least one value, as it divides by the size and reads the last element.
    if (!work.empty()) {
        double wallTotal = 0;
        for (double t : wall) wallTotal += t;
        // Frames a second as the player sees them, from frame to frame by the wall clock.
        out["fps"] = wallTotal > 0 ? 1000.0 * static_cast<double>(wall.size()) / wallTotal : 0.0;
        out["wallMs"] = summary(wall);
        out["workMs"] = summary(work);
        out["cpuMs"] = summary(cpu);
        out["framesOver16_7ms"] = std::count_if(wall.begin(), wall.end(), [](double t) { return t > 16.7; });
    }
    std::ofstream f(path);
    f << out.dump(2) << "\n";
    return static_cast<bool>(f);
}

} // namespace app
