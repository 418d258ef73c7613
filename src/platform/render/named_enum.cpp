/*
 * Finds the table entry a JSON value means, comparing integers with the numbers and strings with
 * the exact names.
 */
#include "platform/render/named_enum.hpp"

#include <nlohmann/json.hpp>

namespace engine {

std::size_t readEnumName(const json& j, const std::vector<std::pair<int, const char*>>& names, LoadContext& c) {
    if (j.is_number_integer()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].first == j.get<int>()) return i;
    } else if (j.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i].second) return i;
    }
    // Unlisted values and other JSON types end here; with no index to return, this relies on fail
    // not returning.
    std::string all;
    for (auto& [value, name] : names) all += (all.empty() ? "" : ", ") + std::string("\"") + name + "\"";
    c.fail("expected one of " + all);
}

} // namespace engine
