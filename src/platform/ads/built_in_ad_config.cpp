/*
 * Turns the parsed ads data into a checked BuiltInAdConfig. parse() walks the object section by
 * section, and the Reader helpers fetch a key, check its type and range, and build the JSON
 * pointer that goes into the error. The first bad entry throws, so a caller gets a complete
 * configuration or none.
 */
#include "platform/ads/built_in_ad_config.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine::ads {

namespace {

using nlohmann::json;

struct Reader {
    const std::string& file;
    [[noreturn]] void bad(const std::string& pointer, const std::string& expected) const {
        throw std::runtime_error(file + ": " + pointer + ": expected " + expected);
    }
    const json& at(const json& j, const char* key, const std::string& pointer, json::value_t type,
                   const char* expected) const {
        if (!j.contains(key)) bad(pointer + "/" + key, expected);
        const json& v = j.at(key);
        // number_float stands for any number here: a plain 30 in the file is parsed as an integer
        // type, which an exact type comparison would reject.
        bool ok = type == json::value_t::number_float ? v.is_number() : v.type() == type;
        if (!ok) bad(pointer + "/" + key, expected);
        return v;
    }
    double number(const json& j, const char* key, const std::string& pointer, double min, double max) const {
        double v = at(j, key, pointer, json::value_t::number_float, "a number").get<double>();
        if (v < min || v > max)
            bad(pointer + "/" + key, "a number from " + std::to_string(min) + " to " + std::to_string(max));
        return v;
    }
    std::string text(const json& j, const char* key, const std::string& pointer) const {
        return at(j, key, pointer, json::value_t::string, "a string").get<std::string>();
    }
};

} // namespace

BuiltInAdConfig BuiltInAdConfig::parse(const json& file, const std::string& fileName) {
    Reader r{fileName};
    BuiltInAdConfig c;
    if (!file.is_object()) r.bad("", "an object");
    const json& units = r.at(file, "adUnits", "", json::value_t::object, "an object of ad unit ids");
    for (auto& [name, id] : units.items()) {
        if (!id.is_string() || id.get<std::string>().empty()) r.bad("/adUnits/" + name, "an ad unit id");
        c.adUnits.push_back(id.get<std::string>());
    }
    const std::string p = "/network";
    const json& n = r.at(file, "network", "", json::value_t::object, "an object");
    // The ceiling is 2^32 - 1, which a double holds exactly. A fraction is accepted and cut off,
    // so 7.9 gives seed 7.
    c.seed = static_cast<std::uint64_t>(r.number(n, "seed", p, 0, 4294967295.0));
    c.fillRate = r.number(n, "fillRate", p, 0, 1);
    const json& messages = r.at(n, "failureMessages", p, json::value_t::array, "a list of messages");
    // The struct starts with a default message, which would otherwise stay in front of those from
    // the file.
    c.failureMessages.clear();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (!messages[i].is_string()) r.bad(p + "/failureMessages/" + std::to_string(i), "a string");
        c.failureMessages.push_back(messages[i].get<std::string>());
    }
    // draw() picks an index into this list for every load, so it can't be empty.
    if (c.failureMessages.empty()) r.bad(p + "/failureMessages", "at least one message");
    const json& seconds = r.at(n, "loadSeconds", p, json::value_t::array, "[min, max] seconds");
    // The order of the tests matters: the size is checked before the elements are indexed, and
    // their types before they are compared. [0.4, 1.2] and [1, 1] pass, [1.2, 0.4] doesn't.
    if (seconds.size() != 2 || !seconds[0].is_number() || !seconds[1].is_number() || seconds[0] < 0 ||
        seconds[1] < seconds[0])
        r.bad(p + "/loadSeconds", "[min, max] seconds, 0 <= min <= max");
    c.loadSecondsMin = seconds[0].get<double>();
    c.loadSecondsMax = seconds[1].get<double>();
    c.loadFrames = static_cast<unsigned>(r.number(n, "loadFrames", p, 0, 36000));
    const json& reward = r.at(n, "reward", p, json::value_t::object, "an object");
    c.reward.type = r.text(reward, "type", p + "/reward");
    c.reward.amount = r.number(reward, "amount", p + "/reward", -1e9, 1e9);
    c.interstitialClosableAfter = static_cast<float>(r.number(n, "interstitialClosableAfter", p, 0, 600));
    c.rewardedSeconds = static_cast<float>(r.number(n, "rewardedSeconds", p, 0, 600));
    c.promotion = r.text(n, "promotion", p);
    return c;
}

} // namespace engine::ads
