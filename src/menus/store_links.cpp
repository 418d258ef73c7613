/*
 * Reads the four links from the JSON file, requiring each to be a string, and opens a link in the
 * form that suits the platform.
 */
#include "menus/store_links.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/os/links.hpp"

StoreLinks StoreLinks::load(const engine::Engine& engine) {
    // With exceptions turned off, broken JSON gives a discarded value that fails is_object()
    // below, so it ends in the same error as a missing entry.
    const nlohmann::json file = nlohmann::json::parse(engine.assets().readText(kFile), nullptr, false);
    auto entry = [&](const char* key) {
        // The order matters: operator[] on a const json must not be given an absent key, so each
        // lookup comes after its contains().
        if (!file.is_object() || !file.contains("links") || !file["links"].contains(key) ||
            !file["links"][key].is_string())
            throw std::runtime_error(std::string(kFile) + ": /links/" + key + ": expected a link");
        return file["links"][key].get<std::string>();
    };
    // The values fill the struct by position, so their order must follow the fields' declaration;
    // all are strings, and a swap would still compile.
    return {entry("game"), entry("otherGame"), entry("gameWeb"), entry("storeWebPage")};
}

std::string StoreLinks::forDesktop(const std::string& link) const {
    static const std::string prefix = "market://details?id=";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (link.rfind(prefix, 0) != 0) return link;
    const std::string id = link.substr(prefix.size());
    // Only an application id goes into the web address: letters, digits, dots and underscores.
    if (id.empty() ||
        id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._") !=
            std::string::npos)
        return link;
    // An id such as a.b_1 is appended here, while a.b&c has already been returned unchanged with
    // its link.
    return storeWebPage + id;
}

bool StoreLinks::open(const std::string& link) const {
#ifdef __ANDROID__
    return engine::os::openLink(link);
#else
    return engine::os::openLink(forDesktop(link));
#endif
}
