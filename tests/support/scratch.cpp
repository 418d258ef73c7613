/*
 * Gives a test its own folder under the system's temporary directory and builds an engine over it.
 * The constructor makes the folder, write() and project() fill it, and engine() loads what is
 * there by then, so a project file has to be written before that call. The destructor deletes the
 * folder.
 */
#include "support/scratch.hpp"

#include "support/recording_ad_network.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

Scratch::Scratch() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart; the counter does the same
    // for instances within one process.
    root_ = (fs::temp_directory_path() / ("bc-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++))).string();
    fs::create_directories(root_);
}

Scratch::~Scratch() {
    std::error_code ec;
    // The error_code overload does not report a failed removal by throwing, which would end the
    // program from a destructor.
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
    // Every run has the game's ad units file; a test that needs other units writes its own.
    const fs::path ads = fs::path(root_) / "ads_and_links.json";
    if (!fs::exists(ads)) fs::copy_file(fs::path(BRINDLECOVE_SOURCE_ASSETS) / "ads_and_links.json", ads);
    auto e = std::make_unique<engine::Engine>(assets());
    if (fs::exists(fs::path(root_) / "project.json")) e->loadProject();
    recordAds(*e).autoLoad = true; // no test here waits for the built-in network's ads
    return e;
}

} // namespace testing_support
