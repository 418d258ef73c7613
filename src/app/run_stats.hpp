#pragma once
// Figures of a run for --stats FILE: how long after the process started the first frame was done,
// and for the scene the run ends in: frames per second by the wall clock, each frame's own work
// (update, draw and present, not waiting for the next frame's turn) and the process's CPU time
// per frame (all threads: a software GL rasteriser works on threads of its own), each as mean,
// median, 95th and 99th percentile; and the peak memory.
#include <string>
#include <vector>

namespace app {

class RunStats {
public:
    RunStats(); // the first frame's wall and CPU time count from here
    // Once per frame, when it is done, with the scene it began in, the one it ended in and the time
    // its work took. A frame that loads a scene counts as that scene's load, not as one of its frames.
    void frame(const std::string& sceneBefore, const std::string& sceneAfter, double workMs);
    // Writes the figures as JSON; false when the file can't be written.
    bool write(const std::string& path, const std::string& finalScene) const;

    static double processAgeMs(); // since the process started (10 ms resolution)
    static double peakMemoryMb();
    static double nowMs();        // monotonic wall clock
    static double processCpuMs(); // CPU time of every thread so far

private:
    struct Frame {
        std::string scene;
        double workMs, wallMs, cpuMs;
    };
    double firstFrameMs_ = -1;
    std::string loadedScene_;
    double loadMs_ = -1; // the frame that loaded loadedScene_, the last scene loaded
    double lastWall_, lastCpu_;
    std::vector<Frame> frames_;
};

} // namespace app
