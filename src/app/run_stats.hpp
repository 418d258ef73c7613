#pragma once
// Figures of a windowed run for --stats FILE: how long after the process started the first frame
// was on screen, the frame times in the scene the run ends in, and the peak memory.
#include <string>
#include <vector>

namespace app {

class RunStats {
public:
    // Once per frame, after it was presented, with the scene it showed and its time in ms.
    void frame(const std::string& scene, float ms);
    // Writes the figures as JSON; false when the file can't be written.
    bool write(const std::string& path, const std::string& finalScene) const;

    static double processAgeMs(); // since the process started (10 ms resolution)
    static double peakMemoryMb();

private:
    double firstFrameMs_ = -1;
    std::vector<std::pair<std::string, float>> frames_;
};

} // namespace app
