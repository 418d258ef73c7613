#pragma once
// Where asset files live. Asset paths are relative ("scenes/Menu.json"); they are looked up in
// the generated-assets folder first (sounds, the shipped save made at build time), then in the
// source assets; an installed binary looks in <prefix>/share/brindlecove/assets alone. Paths that
// climb out of the roots or are absolute are refused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetPaths {
public:
    AssetPaths();                                  // the installed assets, else the roots compiled in
    explicit AssetPaths(std::vector<std::string> roots);
    void addRoot(const std::string& root, bool first = false);
    const std::vector<std::string>& roots() const { return roots_; }

    // Full path of an existing asset, or nothing. Refuses absolute paths and "..".
    std::optional<std::string> find(const std::string& assetPath) const;
    // Like find, but throws std::runtime_error naming the asset when it is missing.
    std::string resolve(const std::string& assetPath) const;
    static bool isSafeRelative(const std::string& assetPath);
    std::string readText(const std::string& assetPath) const; // throws naming the asset

private:
    struct Found; // paths found before: a scene names the same sprite many times
    std::vector<std::string> roots_;
    std::shared_ptr<Found> found_;
};

} // namespace engine
