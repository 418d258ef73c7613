/*
 * Finds level entries in the save record's table by bounds-checked index.
 */
#include "data/game_data.hpp"

const LevelData* GameData::level(int levelNumber) const {
    if (!levelData || levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= levelData->size())
        return nullptr;
    const auto& slot = (*levelData)[static_cast<std::size_t>(levelNumber)];
    return slot ? &*slot : nullptr;
}

LevelData* GameData::level(int levelNumber) {
    // Casting const away is legal here because this overload runs on a non-const record.
    return const_cast<LevelData*>(static_cast<const GameData&>(*this).level(levelNumber));
}
