/*
 * Keeps, in the key-value settings, which secrets of a level were found, as a bit mask beside the
 * level's total. recordRun reads the old mask through kept, ORs in the run's bits and writes both
 * values back.
 */
#include "data/secrets_record.hpp"

#include <bit>

#include "platform/storage/key_value_store.hpp"

namespace SecretsRecord {

namespace {
constexpr int kMostSecrets = 31; // the bits of one stored int

// Mask of the lowest `total` bits: 3 gives 0b111. From 31 up it is the constant, since shifting by
// 32 or more is undefined.
std::uint32_t bitsOf(int total) {
    return total >= kMostSecrets ? 0x7fffffffu : (1u << total) - 1u;
}
} // namespace

std::string foundKey(int levelNumber) {
    return "Secrets " + std::to_string(levelNumber);
}

std::string totalKey(int levelNumber) {
    return "Secrets " + std::to_string(levelNumber) + " total";
}

int Kept::found() const {
    return std::popcount(foundBits);
}

Kept kept(int levelNumber) {
    auto& settings = engine::KeyValueStore::shared();
    Kept k;
    int total = settings.getInt(totalKey(levelNumber), 0);
    if (total <= 0 || total > kMostSecrets) return k;
    k.total = total;
    k.foundBits = static_cast<std::uint32_t>(settings.getInt(foundKey(levelNumber), 0)) & bitsOf(total);
    return k;
}

void recordRun(int levelNumber, int total, std::uint32_t foundBits) {
    if (total <= 0) return;
    if (total > kMostSecrets) total = kMostSecrets;
    Kept before = kept(levelNumber);
    // A level whose secrets changed in number since keeps what it can: bits of secrets still there.
    std::uint32_t bits = (before.foundBits | foundBits) & bitsOf(total);
    // Skips the write when the run adds nothing. A stored total that kept rejected reads as 0, so
    // it gets overwritten.
    if (before.total == total && before.foundBits == bits) return;
    engine::KeyValueStore::shared().setInts(
        {{foundKey(levelNumber), static_cast<int>(bits)}, {totalKey(levelNumber), total}});
}

} // namespace SecretsRecord
