#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv::objectstore {

// CRC-32C (Castagnoli) of the bytes, continuing from `crc` (0 to start).
std::uint32_t crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// `text` followed by the line "C <crc>" with the CRC-32C of the text: how the store's own texts (its
// model, its row counts) carry their check. The line's form must never change.
std::string withCheck(std::string_view text);

// Stored rows carry a check of their key and bytes. A row is the FlatBuffers table, whose size the
// builder always pads to a multiple of 8 (every table holds its 8-byte id), followed by a 4-byte
// CRC-32C trailer; the size therefore tells a checked row (8n + 4) from one written before the
// check existed (8n). The trailer is the CRC-32C of key and table, exclusive-or the CRC-32C of the
// row's entity id: a row found outside its table still names its entity, and one check yields it.
// Rows written before the entity went in carry the plain CRC and still read (as any entity's). The
// layout and the check's input must never change.
inline constexpr std::size_t kRowTrailerSize = 4;

// Size of the stored row for a table of `tableSize` bytes.
constexpr std::size_t storedRowSize(std::size_t tableSize) { return tableSize + kRowTrailerSize; }

// Writes the table and its trailer into `out` (storedRowSize(table.size()) bytes).
void writeRow(std::uint32_t entity, std::int64_t id, std::span<const std::uint8_t> table, std::uint8_t* out);

// The table of a stored row of `entity`, its check verified. FormatError when the check fails (or
// names another entity) or the size fits neither layout; rows without a trailer are returned whole.
std::span<const std::uint8_t> checkedRow(std::uint32_t entity, std::int64_t id,
                                         std::span<const std::uint8_t> row);

// What a row found anywhere says of itself when its check holds: its table and its entity (0 for a
// row whose check names none, written before the entity went in; also 0 for a row without a
// trailer, which proves nothing). `entityOfMark` maps an entity mark (the check's exclusive-or with
// the row's plain CRC) back to its entity, 0 when no entity has it. std::nullopt when the row fails.
struct ProvenRow {
  std::span<const std::uint8_t> table;
  std::uint32_t entity = 0;
  bool checked = false;
};
std::optional<ProvenRow> provenRow(std::int64_t id, std::span<const std::uint8_t> row,
                                   const std::function<std::uint32_t(std::uint32_t)>& entityOfMark);

// The mark a row's check carries for `entity`; never 0.
std::uint32_t entityMark(std::uint32_t entity);

// The table of a stored row without verifying its check, for a look that decides nothing on its own
// (the row is read with its check afterwards). FormatError when the size fits neither layout.
std::span<const std::uint8_t> uncheckedTable(std::span<const std::uint8_t> row);

}  // namespace qv::objectstore
