#pragma once
// The serializer the data controller loads and saves with: the save record in MS-NRBF, naming
// the game's library.
#include <cstdint>
#include <span>
#include <vector>

#include "data/game_data.hpp"
#include "data/nrbf/nrbf_reader.hpp"
#include "data/nrbf/nrbf_writer.hpp"
#include "data/save_format.hpp"

class SaveSerializer {
  public:
    // Throws nrbf::FormatError.
    GameData Deserialize(std::span<const std::uint8_t> bytes) const { return nrbf::readGameData(bytes); }
    std::vector<std::uint8_t> Serialize(const GameData& data) const {
        return nrbf::writeGameData(data, kSaveLibraryName);
    }
};
