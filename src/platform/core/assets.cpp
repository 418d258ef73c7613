#include "platform/core/assets.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace engine {

AssetPaths::AssetPaths() {
    if (const char* env = std::getenv("BRINDLECOVE_ASSETS")) roots_.push_back(env);
#ifdef BRINDLECOVE_BUILD_ASSETS
    roots_.push_back(BRINDLECOVE_BUILD_ASSETS);
#endif
#ifdef BRINDLECOVE_SOURCE_ASSETS
    roots_.push_back(BRINDLECOVE_SOURCE_ASSETS);
#endif
}

AssetPaths::AssetPaths(std::vector<std::string> roots) : roots_(std::move(roots)) {}

void AssetPaths::addRoot(const std::string& root, bool first) {
    if (first)
        roots_.insert(roots_.begin(), root);
    else
        roots_.push_back(root);
}

bool AssetPaths::isSafeRelative(const std::string& assetPath) {
    if (assetPath.empty()) return false;
    fs::path p(assetPath);
    if (p.is_absolute() || assetPath[0] == '/' || assetPath[0] == '\\') return false;
    for (auto& part : p)
        if (part == "..") return false;
    return assetPath.find('\0') == std::string::npos;
}

std::optional<std::string> AssetPaths::find(const std::string& assetPath) const {
    if (!isSafeRelative(assetPath)) return std::nullopt;
    for (auto& root : roots_) {
        fs::path full = fs::path(root) / assetPath;
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::string AssetPaths::resolve(const std::string& assetPath) const {
    auto found = find(assetPath);
    if (!found) {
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
