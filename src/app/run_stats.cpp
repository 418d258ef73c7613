#include "app/run_stats.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace app {

double RunStats::processAgeMs() {
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot.
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started) * 1000.0;
}

double RunStats::peakMemoryMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void RunStats::frame(const std::string& scene, float ms) {
    if (firstFrameMs_ < 0) firstFrameMs_ = processAgeMs();
    frames_.emplace_back(scene, ms);
}

bool RunStats::write(const std::string& path, const std::string& finalScene) const {
    std::vector<float> ms;
    for (auto& [scene, t] : frames_)
        if (scene == finalScene) ms.push_back(t);
    nlohmann::json out = {{"firstFrameMs", firstFrameMs_}, {"frames", frames_.size()},
                          {"scene", finalScene}, {"sceneFrames", ms.size()}, {"peakMemoryMb", peakMemoryMb()}};
    if (!ms.empty()) {
        double total = 0;
        for (float t : ms) total += t;
        std::vector<float> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))]; };
        out["frameMs"] = {{"mean", total / ms.size()}, {"p50", at(0.5)}, {"p95", at(0.95)}, {"p99", at(0.99)},
                          {"max", sorted.back()}};
        out["fps"] = 1000.0 * ms.size() / total;
        int over = 0;
        for (float t : ms)
            if (t > 1000.0f / 60.0f) ++over;
        out["framesOver16_7ms"] = over;
    }
    std::ofstream f(path);
    f << out.dump(2) << "\n";
    return static_cast<bool>(f);
}

} // namespace app
