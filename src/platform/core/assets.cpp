/*
 * Turns relative asset paths into files on disk by trying a list of root directories in order, the
 * first match winning. Reading goes through resolve, which goes through find and turns its empty
 * result into an exception. Paths that were found are remembered in a table behind a mutex, so
 * lookups may come from several threads; adding a root is not covered by that lock.
 */
#include "platform/core/assets.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace fs = std::filesystem;

namespace engine {

// Only files that were there are kept: one that appears later is still found.
struct AssetPaths::Found {
    std::mutex mutex;
    std::unordered_map<std::string, std::string> paths;
};

namespace {
// <prefix>/share/brindlecove/assets beside an installed <prefix>/bin/brindlecove, if there is one.
std::optional<std::string> installedAssets() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link can't be read, the game counts as not installed and the build's own roots are
    // used.
    if (ec) return std::nullopt;
    fs::path assets = exe.parent_path().parent_path() / "share" / "brindlecove" / "assets";
    if (!fs::is_regular_file(assets / "project.json", ec)) return std::nullopt;
    return assets.string();
}
} // namespace

AssetPaths::AssetPaths() : found_(std::make_shared<Found>()) {
    // Put in first, so its files hide those of the same path in the roots below.
    if (const char* env = std::getenv("BRINDLECOVE_ASSETS")) roots_.push_back(env);
    // An installed game reads its own copy only, never the tree it was built from.
    if (auto installed = installedAssets()) {
        roots_.push_back(*installed);
        return;
    }
#ifdef BRINDLECOVE_BUILD_ASSETS
    roots_.push_back(BRINDLECOVE_BUILD_ASSETS);
#endif
#ifdef BRINDLECOVE_SOURCE_ASSETS
    roots_.push_back(BRINDLECOVE_SOURCE_ASSETS);
#endif
}

AssetPaths::AssetPaths(std::vector<std::string> roots) : roots_(std::move(roots)), found_(std::make_shared<Found>()) {}

void AssetPaths::addRoot(const std::string& root, bool first) {
    // Replaced, not cleared: a copy sharing the old table still has the old roots.
    found_ = std::make_shared<Found>(); // a new root may hide what was found
    if (first)
        roots_.insert(roots_.begin(), root);
    else
        roots_.push_back(root);
}

bool AssetPaths::isSafeRelative(const std::string& assetPath) {
    if (assetPath.empty() || assetPath[0] == '/' || assetPath[0] == '\\') return false;
    // No part (between slashes) that climbs: "..".
    for (std::size_t start = 0; start <= assetPath.size();) {
        // "a/../b" gives the parts "a", ".." and "b" and is refused at the second; "a..b" is a
        // single part of four characters and passes.
        std::size_t end = assetPath.find('/', start);
        if (end == std::string::npos) end = assetPath.size();
        if (end - start == 2 && assetPath.compare(start, 2, "..") == 0) return false;
        start = end + 1;
    }
    // A null character would end the name early in stat's C string, so another file than the one
    // named would be looked up.
    return assetPath.find('\0') == std::string::npos;
}

std::optional<std::string> AssetPaths::find(const std::string& assetPath) const {
    {
        std::lock_guard<std::mutex> lock(found_->mutex);
        // Checked before the path rules: only paths that passed them are ever stored.
        if (auto it = found_->paths.find(assetPath); it != found_->paths.end()) return it->second;
    }
    if (!isSafeRelative(assetPath)) return std::nullopt;
    for (auto& root : roots_) {
        // root/assetPath, as a path joins them (the asset path is relative).
        std::string full = root.empty() ? assetPath : root + (root.back() == '/' ? "" : "/") + assetPath;
        struct stat st;
        // A directory of that name doesn't count, and the next root is tried.
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            std::lock_guard<std::mutex> lock(found_->mutex);
            // If another thread stored the path meanwhile, emplace keeps that entry and it is
            // returned.
            return found_->paths.emplace(assetPath, std::move(full)).first->second;
        }
    }
    return std::nullopt;
}

std::string AssetPaths::resolve(const std::string& assetPath) const {
    auto found = find(assetPath);
    if (!found) {
        // find gives the same empty result for a refused path and a missing file; asking again
        // picks the message.
        if (!isSafeRelative(assetPath)) throw std::runtime_error("asset path not allowed: \"" + assetPath + "\"");
        throw std::runtime_error("missing asset: \"" + assetPath + "\"");
    }
    return *found;
}

std::string AssetPaths::readText(const std::string& assetPath) const {
    std::ifstream in(resolve(assetPath), std::ios::binary);
    if (!in) throw std::runtime_error("can't read asset: \"" + assetPath + "\"");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
