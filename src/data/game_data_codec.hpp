#pragma once
// Lets scenes configure a save record (as the data controller's starting record): the same JSON
// as the save tool's, where members left out keep their defaults.
#include <memory>

#include "data/game_data_json.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

template <> struct FieldCodec<std::shared_ptr<GameData>> {
    static void read(const json& j, std::shared_ptr<GameData>& v, LoadContext& c) {
        if (j.is_null()) {
            v = std::make_shared<GameData>();
            return;
        }
        try {
            v = std::make_shared<GameData>(gameDataFromJson(j, false));
        } catch (const GameDataJsonError& e) {
            LoadContext::Scope at(c, e.pointer().empty() ? std::string() : e.pointer().substr(1));
            c.fail("expected " + e.expected());
        }
    }
    static json write(const std::shared_ptr<GameData>& v) { return v ? json(toJson(*v)) : json(nullptr); }
    // A copy of a template gets its own record.
    static void remap(std::shared_ptr<GameData>& v, const CloneMap&) {
        if (v) v = std::make_shared<GameData>(*v);
    }
};

} // namespace engine
