/*
 * Converts a save record field between JSON and a shared object, where null reads as a default
 * record and an empty pointer writes null.
 */
#include "data/game_data_codec.hpp"

#include <nlohmann/json.hpp>

#include "data/game_data_json.hpp"

namespace engine {

void FieldCodec<std::shared_ptr<GameData>>::read(const json& j, std::shared_ptr<GameData>& v, LoadContext& c) {
    if (j.is_null()) {
        v = std::make_shared<GameData>();
        return;
    }
    try {
        v = std::make_shared<GameData>(gameDataFromJson(j, false));
    } catch (const GameDataJsonError& e) {
        // Drops the first character, so "/coinCount" becomes "coinCount"; substr(1) on an empty
        // pointer would throw.
        LoadContext::Scope at(c, e.pointer().empty() ? std::string() : e.pointer().substr(1));
        c.fail("expected " + e.expected());
    }
}

void FieldCodec<std::shared_ptr<GameData>>::write(const std::shared_ptr<GameData>& v, json& out) {
    if (v) out = json(toJson(*v));
    else out = nullptr;
}

} // namespace engine
