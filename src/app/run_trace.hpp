#pragma once
// The --trace file of a headless run: one JSON line per frame with what a route-finding tool
// reads to decide its next press (the game's report sections without the level table, and every
// active object with a moving body: name, position, velocity). One run then shows a whole
// stretch of play instead of one run per frame looked at.
#include <fstream>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class RunTrace {
  public:
    explicit RunTrace(const std::string& path); // throws std::runtime_error when it can't write
    void frame(const engine::Engine& engine);   // after each frame

  private:
    std::string path_;
    std::ofstream out_;
};

} // namespace app
