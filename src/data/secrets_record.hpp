#pragma once
// Which secrets of each level the player has found, kept in the stored settings (the save
// record's format is fixed): per level entry n, "Secrets <n>" holds one bit per secret found in
// any finished run and "Secrets <n> total" how many secrets the level had then. A finished run
// adds its bits to those kept (best of all runs); both keys go in one write.
#include <cstdint>
#include <string>

namespace SecretsRecord {

std::string foundKey(int levelNumber);
std::string totalKey(int levelNumber);

// What the settings hold for a level, read leniently: a total outside 0..31 reads as none, bits
// beyond the total are dropped.
struct Kept {
    int total = 0;
    std::uint32_t foundBits = 0;
    int found() const;
    bool allFound() const { return total > 0 && found() == total; }
};
Kept kept(int levelNumber);

// A finished run of a level with `total` secrets that found `foundBits`; a level without
// secrets writes nothing.
void recordRun(int levelNumber, int total, std::uint32_t foundBits);

} // namespace SecretsRecord
