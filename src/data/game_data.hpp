#pragma once
// The save record: everything a player has earned, written whole to "game.dat".
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

struct LevelData {
    std::int32_t levelNumber = 0;
    bool isUnlocked = false;
    std::int32_t starsAwarded = 0;

    bool operator==(const LevelData&) const = default;
};

struct GameData {
    std::int32_t coinCount = 0;
    std::int32_t score = 0;
    std::int32_t lives = 0;
    std::int32_t spells = 0;
    bool isFirstBoot = false;
    std::int32_t loadCount = 0;
    bool vodromUnlocked = false;
    std::int32_t RateNowNumber = 0;
    // No table at all (nullopt) differs from an empty one; an empty slot is a null entry.
    std::optional<std::vector<std::optional<LevelData>>> levelData;
    bool playSound = false;
    bool playMusic = false;

    bool operator==(const GameData&) const = default;

    // The entry at a level number, or nullptr when there is no table, the number is outside it
    // or the slot is empty: level numbers come from scenes and buttons, never trusted as indices.
    LevelData* level(int levelNumber);
    const LevelData* level(int levelNumber) const;
};

// Adds to a counter of the record without wrapping past the 32-bit range (coins, scores).
inline std::int32_t saturatingAdd(std::int32_t value, std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(value) + amount,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
