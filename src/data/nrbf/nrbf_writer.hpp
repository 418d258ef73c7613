#pragma once
// Writes a save record as the standard .NET binary serializer does: header, one library
// record, the "GameData" class record with member names and types, the level table as an
// array record, one full "LevelData" class record and records reusing its metadata for the
// rest, null records for empty slots, the message end.
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/game_data.hpp"

namespace nrbf {

std::vector<std::uint8_t> writeGameData(const GameData& data, std::string_view libraryName);

} // namespace nrbf
