#pragma once
// The save record as JSON: the eleven members under their own names, the level table as an
// array of objects (null for an empty slot) or null when there is none. Used by the save tool,
// the shipped record's source file and scene configuration.
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/game_data.hpp"

// A document that is not a save record: the JSON pointer of the fault and what was expected.
class GameDataJsonError : public std::runtime_error {
  public:
    GameDataJsonError(std::string pointer, std::string expected)
        : std::runtime_error((pointer.empty() ? "/" : pointer) + ": " + expected),
          pointer_(std::move(pointer)), expected_(std::move(expected)) {}
    const std::string& pointer() const { return pointer_; }
    const std::string& expected() const { return expected_; }

  private:
    std::string pointer_, expected_;
};

nlohmann::ordered_json toJson(const LevelData& level);
nlohmann::ordered_json toJson(const GameData& data);

// With `requireAll` every member must be there (a save file's source); without, missing
// members keep their defaults (a record configured in a scene). Unknown members, wrong types
// and numbers outside 32 bits are errors either way.
GameData gameDataFromJson(const nlohmann::json& j, bool requireAll = true);
LevelData levelDataFromJson(const nlohmann::json& j, bool requireAll = true, const std::string& pointer = "");
