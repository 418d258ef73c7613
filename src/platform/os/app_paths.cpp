/*
 * Works out where the game keeps its data and finds its streaming assets. An override from the
 * setters goes first; otherwise the default is computed on the first call and kept, so later
 * changes to the environment variables have no effect.
 */
#include "platform/os/app_paths.hpp"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>

#include "platform/core/assets.hpp"
#include "platform/core/services.hpp"
#include "platform/os/files.hpp"

namespace engine::app_paths {
namespace {

std::optional<std::string> dataOverride, streamingOverride;

// "/data//" becomes "/data", while a lone "/" stays, as it is the root.
std::string trimmed(std::string p) {
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

std::string defaultDataPath() {
    if (const char* env = std::getenv("BRINDLECOVE_DATA_DIR"); env && *env) {
        std::string p = trimmed(env);
        // SDL creates its preference folder itself; one named by the variable has to be made here.
        files::makeFolders(p);
        return p;
    }
    char* pref = SDL_GetPrefPath("Orvandel", "Brindlecove");
    if (!pref) {
        debugLog(std::string("no preference path: ") + SDL_GetError());
        return ".";
    }
    std::string p = trimmed(pref);
    SDL_free(pref);
    return p;
}

std::string defaultStreamingPath() {
    if (const char* env = std::getenv("BRINDLECOVE_STREAMING_ASSETS"); env && *env) return trimmed(env);
#ifdef __ANDROID__
    return "StreamingAssets";
#else
    AssetPaths roots;
    for (const auto& root : roots.roots()) {
        std::error_code ec;
        // With the error code, a root that can't be examined counts as having no such folder
        // instead of throwing.
        if (std::filesystem::is_directory(std::filesystem::path(root) / "StreamingAssets", ec))
            return trimmed(root) + "/StreamingAssets";
    }
    return roots.roots().empty() ? "StreamingAssets" : trimmed(roots.roots().front()) + "/StreamingAssets";
#endif
}

} // namespace

const std::string& persistentDataPath() {
    // This reference points into the override, so don't hold it across setPersistentDataPath().
    if (dataOverride) return *dataOverride;
    static const std::string path = defaultDataPath();
    return path;
}

std::string streamingAssetsPath() {
    if (streamingOverride) return *streamingOverride;
    static const std::string path = defaultStreamingPath();
    return path;
}

void setPersistentDataPath(std::optional<std::string> path) {
    dataOverride = path ? std::optional<std::string>(trimmed(*path)) : std::nullopt;
}
void setStreamingAssetsPath(std::optional<std::string> path) {
    streamingOverride = path ? std::optional<std::string>(trimmed(*path)) : std::nullopt;
}

} // namespace engine::app_paths
