#pragma once
// Reads a save record from an MS-NRBF stream (the standard .NET binary serializer's format).
// Only the two record classes are ever built; every count and length is checked against the
// bytes left before anything is allocated, so a hostile stream costs at most a small multiple
// of its own size in memory and time.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/game_data.hpp"
#include "data/nrbf/nrbf_error.hpp"

namespace nrbf {

// Streams larger than this are refused outright; a real save is a few kilobytes.
inline constexpr std::size_t kMaxStreamSize = 64u << 20;
// The game has ten levels in a table of about a hundred entries; far more is no save of ours.
inline constexpr std::size_t kMaxLevelEntries = 65'536;

// Throws FormatError naming the byte offset and the reason.
GameData readGameData(std::span<const std::uint8_t> bytes);

} // namespace nrbf
