#pragma once
// Lets scenes configure a save record (as the data controller's starting record): the same JSON
// as the save tool's, where members left out keep their defaults.
#include <memory>

#include "data/game_data.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

template <> struct FieldCodec<std::shared_ptr<GameData>> {
    static void read(const json& j, std::shared_ptr<GameData>& v, LoadContext& c);
    static void write(const std::shared_ptr<GameData>& v, json& out);
    // A copy of a template gets its own record.
    static void remap(std::shared_ptr<GameData>& v, const CloneMap&) {
        if (v) v = std::make_shared<GameData>(*v);
    }
};

} // namespace engine
