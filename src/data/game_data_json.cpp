/*
 * Turns a save record into JSON and back, refusing any document that does not match it. Writing
 * sets the members one by one on ordered JSON, so the order of the assignments is the order in the
 * output. Reading goes through one walker, which checks the member names and hands each value to a
 * callback that converts it and stores it in a local record. The first fault throws with the JSON
 * pointer built up on the way down, so a caller never gets a half-filled record.
 */
#include "data/game_data_json.hpp"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::int32_t int32At(const json& v, const std::string& pointer) {
    // A number with a fraction or exponent, such as 3.0, is held as floating point and refused
    // here.
    if (!v.is_number_integer()) throw GameDataJsonError(pointer, "an integer");
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // int64 would wrap to -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw GameDataJsonError(pointer, "an integer within 32 bits");
        return static_cast<std::int32_t>(v.get<std::uint64_t>());
    }
    auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        throw GameDataJsonError(pointer, "an integer within 32 bits");
    return static_cast<std::int32_t>(i);
}

bool boolAt(const json& v, const std::string& pointer) {
    if (!v.is_boolean()) throw GameDataJsonError(pointer, "true or false");
    return v.get<bool>();
}

// Escapes a key for a JSON pointer in one pass, so an inserted tilde is not escaped again: "a/b~c"
// becomes "a~1b~0c". Only unknown keys need it, as the known names contain neither character.
std::string escaped(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Walks the members of an object: each known one once, nothing unknown, all of them if asked.
template <class Handler>
void members(const json& j, const std::string& pointer, std::initializer_list<const char*> names,
             bool requireAll, Handler&& handle) {
    if (!j.is_object()) throw GameDataJsonError(pointer, "an object");
    // Every key is checked before the first value is handled, so an unknown member is reported
    // ahead of a wrong type.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* n : names)
            known = known || it.key() == n;
        if (!known) throw GameDataJsonError(pointer + "/" + escaped(it.key()), "no such member");
    }
    // Handlers run in the order of the list, whatever the order in the document.
    for (const char* n : names) {
        auto it = j.find(n);
        if (it == j.end()) {
            if (requireAll) throw GameDataJsonError(pointer + "/" + n, "member missing");
            continue;
        }
        handle(std::string(n), *it, pointer + "/" + n);
    }
}

} // namespace

nlohmann::ordered_json toJson(const LevelData& l) {
    nlohmann::ordered_json j;
    j["levelNumber"] = l.levelNumber;
    j["isUnlocked"] = l.isUnlocked;
    j["starsAwarded"] = l.starsAwarded;
    return j;
}

nlohmann::ordered_json toJson(const GameData& d) {
    nlohmann::ordered_json j;
    j["coinCount"] = d.coinCount;
    j["score"] = d.score;
    j["lives"] = d.lives;
    j["spells"] = d.spells;
    j["isFirstBoot"] = d.isFirstBoot;
    j["loadCount"] = d.loadCount;
    j["vodromUnlocked"] = d.vodromUnlocked;
    j["RateNowNumber"] = d.RateNowNumber;
    if (d.levelData) {
        // The reference is used only until the loop ends: ordered JSON keeps its members in a
        // vector, and adding the next one may move this array.
        auto& table = j["levelData"] = nlohmann::ordered_json::array();
        for (const auto& slot : *d.levelData)
            table.push_back(slot ? toJson(*slot) : nlohmann::ordered_json());
    } else {
        j["levelData"] = nullptr;
    }
    j["playSound"] = d.playSound;
    j["playMusic"] = d.playMusic;
    return j;
}

LevelData levelDataFromJson(const json& j, bool requireAll, const std::string& pointer) {
    LevelData l;
    members(j, pointer, {"levelNumber", "isUnlocked", "starsAwarded"}, requireAll,
            [&](const std::string& n, const json& v, const std::string& p) {
                // The last branch needs no test because only listed names arrive; a name added to
                // the list needs its own branch.
                if (n == "levelNumber")
                    l.levelNumber = int32At(v, p);
                else if (n == "isUnlocked")
                    l.isUnlocked = boolAt(v, p);
                else
                    l.starsAwarded = int32At(v, p);
            });
    return l;
}

GameData gameDataFromJson(const json& j, bool requireAll) {
    GameData d;
    members(j, "",
            {"coinCount", "score", "lives", "spells", "isFirstBoot", "loadCount", "vodromUnlocked",
             "RateNowNumber", "levelData", "playSound", "playMusic"},
            requireAll, [&](const std::string& n, const json& v, const std::string& p) {
                // Whatever matches none of the names tested here is levelData, where an explicit
                // null counts as present even when all members are required.
                if (n == "coinCount")
                    d.coinCount = int32At(v, p);
                else if (n == "score")
                    d.score = int32At(v, p);
                else if (n == "lives")
                    d.lives = int32At(v, p);
                else if (n == "spells")
                    d.spells = int32At(v, p);
                else if (n == "isFirstBoot")
                    d.isFirstBoot = boolAt(v, p);
                else if (n == "loadCount")
                    d.loadCount = int32At(v, p);
                else if (n == "vodromUnlocked")
                    d.vodromUnlocked = boolAt(v, p);
                else if (n == "RateNowNumber")
                    d.RateNowNumber = int32At(v, p);
                else if (n == "playSound")
                    d.playSound = boolAt(v, p);
                else if (n == "playMusic")
                    d.playMusic = boolAt(v, p);
                else if (v.is_null())
                    d.levelData.reset();
                else {
                    if (!v.is_array()) throw GameDataJsonError(p, "an array of level entries or null");
                    // Engaged before the loop, so [] gives an empty table while null gives none.
                    auto& table = d.levelData.emplace();
                    table.reserve(v.size());
                    // Null entries still take a slot, which keeps positions: in [null, {...}] the
                    // object lands at index 1 and its faults are reported under /levelData/1.
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        if (v[i].is_null())
                            table.emplace_back();
                        else
                            table.emplace_back(
                                levelDataFromJson(v[i], requireAll, p + "/" + std::to_string(i)));
                    }
                }
            });
    return d;
}
