#pragma once

#include <cstdint>
#include <span>

namespace qv::objectstore {

// CRC-32C (Castagnoli) of the bytes, continuing from `crc` (0 to start).
std::uint32_t crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// Stored rows carry a check of their key and bytes. A row is the FlatBuffers table, whose size the
// builder always pads to a multiple of 8 (every table holds its 8-byte id), followed by a 4-byte
// CRC-32C trailer; the size therefore tells a checked row (8n + 4) from one written before the
// check existed (8n). The layout and the check's input must never change.
inline constexpr std::size_t kRowTrailerSize = 4;

// Size of the stored row for a table of `tableSize` bytes.
constexpr std::size_t storedRowSize(std::size_t tableSize) { return tableSize + kRowTrailerSize; }

// Writes the table and its trailer into `out` (storedRowSize(table.size()) bytes).
void writeRow(std::int64_t id, std::span<const std::uint8_t> table, std::uint8_t* out);

// The table of a stored row, its check verified. FormatError when the check fails or the size fits
// neither layout; rows without a trailer are returned whole.
std::span<const std::uint8_t> checkedRow(std::int64_t id, std::span<const std::uint8_t> row);

// The table of a stored row without verifying its check, for a look that decides nothing on its own
// (the row is read with its check afterwards). FormatError when the size fits neither layout.
std::span<const std::uint8_t> uncheckedTable(std::span<const std::uint8_t> row);

}  // namespace qv::objectstore
