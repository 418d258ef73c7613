#pragma once
// A throw-away assets folder for tests: write scene, template and project files, then make an
// engine that reads them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace testing_support {

class Scratch {
public:
    Scratch();
    ~Scratch();
    const std::string& root() const { return root_; }
    void write(const std::string& relative, const std::string& text) const;
    // A project whose build order is the given scene names (files scenes/<name>.json).
    void project(const std::vector<std::string>& scenes, const std::string& extra = "") const;
    engine::AssetPaths assets() const { return engine::AssetPaths({root_}); }
    std::unique_ptr<engine::Engine> engine() const;

private:
    std::string root_;
};

constexpr float kFrame = 1.0f / 60.0f;
inline void runFrames(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.runFrame(kFrame);
}

} // namespace testing_support
