#include "support/scratch.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

Scratch::Scratch() {
    static std::atomic<int> counter{0};
    root_ = (fs::temp_directory_path() / ("bc-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++))).string();
    fs::create_directories(root_);
}

Scratch::~Scratch() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Scratch::write(const std::string& relative, const std::string& text) const {
    fs::path p = fs::path(root_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void Scratch::project(const std::vector<std::string>& scenes, const std::string& extra) const {
    std::string list;
    for (auto& s : scenes) list += std::string(list.empty() ? "" : ",") + "{\"name\":\"" + s + "\",\"path\":\"scenes/" + s + ".json\"}";
    write("project.json", "{\"scenes\":[" + list + "]" + (extra.empty() ? "" : "," + extra) + "}");
}

std::unique_ptr<engine::Engine> Scratch::engine() const {
    auto e = std::make_unique<engine::Engine>(assets());
    if (fs::exists(fs::path(root_) / "project.json")) e->loadProject();
    return e;
}

} // namespace testing_support
