/*
 * Computes CRC-32C and uses it to tie a stored row to its id and entity. writeRow puts a trailer
 * after the table: the CRC of id and table, XORed with the entity's mark. checkedRow and provenRow
 * XOR the recomputed CRC out again and judge the row by the mark that remains. A row whose size is
 * a multiple of 8 has no trailer and passes without a check. The SSE4.2 instructions and the
 * portable table give the same CRC, so rows written by one path can be read by the other.
 */
#include "platform/objectstore/row_checksum.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/objectstore/errors.h"

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace qv::objectstore {
namespace {

constexpr std::uint32_t kPolynomial = 0x82F63B78;  // reflected Castagnoli

constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // One shift for each bit of the byte, lowest bit first, as the reflected polynomial requires.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ kPolynomial : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kTable = makeTable();

// Works on the raw register, as crcHardware does: the caller inverts it before and after.
std::uint32_t crcPortable(const std::uint8_t* p, std::size_t n, std::uint32_t crc) {
  for (std::size_t i = 0; i < n; ++i) crc = kTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

#if defined(__x86_64__)
__attribute__((target("sse4.2"))) std::uint32_t crcHardware(const std::uint8_t* p, std::size_t n,
                                                            std::uint32_t crc) {
  std::uint64_t c = crc;
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    c = _mm_crc32_u64(c, word);
  }
  // The instruction leaves the upper 32 bits zero, so the cast loses nothing; the last 0 to 7
  // bytes then go one at a time.
  auto c32 = static_cast<std::uint32_t>(c);
  for (; n > 0; --n, ++p) c32 = _mm_crc32_u8(c32, *p);
  return c32;
}

// The check of a row: its 8-byte key is one step of the same CRC, so key and table go in one pass.
__attribute__((target("sse4.2"))) std::uint32_t rowCheckHardware(std::int64_t id, const std::uint8_t* p,
                                                                 std::size_t n) {
  std::uint64_t key;
  std::memcpy(&key, &id, sizeof(id));
  // Equals crc32c of the key continued over the table: the inversions between the two parts would
  // cancel, so only the first and last remain.
  return ~crcHardware(p, n, static_cast<std::uint32_t>(_mm_crc32_u64(~std::uint32_t{0}, key)));
}

bool hasHardwareCrc() {
  __builtin_cpu_init();  // static initialisation may run before the library's own
  return __builtin_cpu_supports("sse4.2");
}
// A call made before this is initialised finds it false and takes the portable path, with the same
// result.
const bool kHardware = hasHardwareCrc();
#endif

std::uint32_t rowCheck(std::int64_t id, std::span<const std::uint8_t> table) {
#if defined(__x86_64__)
  if (kHardware) return rowCheckHardware(id, table.data(), table.size());
#endif
  std::uint8_t key[sizeof(id)];
  std::memcpy(key, &id, sizeof(id));
  return crc32c(table, crc32c(key));
}

}  // namespace

// Passing an earlier result as crc continues it, because this inversion undoes the one made on
// return: two calls over two pieces equal one call over both joined.
std::uint32_t crc32c(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  crc = ~crc;
#if defined(__x86_64__)
  if (kHardware) return ~crcHardware(bytes.data(), bytes.size(), crc);
#endif
  return ~crcPortable(bytes.data(), bytes.size(), crc);
}

// The CRC covers the text alone, not the "C " line added after it.
std::string withCheck(std::string_view text) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return std::string(text) + "C " + std::to_string(crc32c(bytes)) + "\n";
}

std::uint32_t entityMark(std::uint32_t entity) {
  std::uint8_t bytes[sizeof(entity)];
  std::memcpy(bytes, &entity, sizeof(entity));
  // CRC-32C maps 32-bit inputs one to one, so distinct entities never share a mark; 0 is kept for
  // the rows written without one.
  const std::uint32_t mark = crc32c(bytes);
  return mark == 0 ? 0x9E3779B9u : mark;
}

// Needs table.size() + 4 bytes at out. Readers recognise the trailer by the size modulo 8, so the
// table's size must be a multiple of 8: a 24-byte table becomes a 28-byte row, and 28 % 8 is 4.
void writeRow(std::uint32_t entity, std::int64_t id, std::span<const std::uint8_t> table, std::uint8_t* out) {
  std::memcpy(out, table.data(), table.size());
  const std::uint32_t check = rowCheck(id, table) ^ entityMark(entity);
  std::memcpy(out + table.size(), &check, sizeof(check));
}

// Looks only at the size and drops the trailer uncompared. The result is a view into row, so row's
// bytes must outlive it.
std::span<const std::uint8_t> uncheckedTable(std::span<const std::uint8_t> row) {
  if (row.size() % 8 == 0) return row;
  if (row.size() % 8 != kRowTrailerSize) {
    throw FormatError("a stored row has a damaged size (" + std::to_string(row.size()) + " bytes)");
  }
  return row.first(row.size() - kRowTrailerSize);
}

std::span<const std::uint8_t> checkedRow(std::uint32_t entity, std::int64_t id,
                                         std::span<const std::uint8_t> row) {
  if (row.size() % 8 == 0) return row;
  if (row.size() % 8 != kRowTrailerSize) {
    throw FormatError("stored row " + std::to_string(id) + " has a damaged size (" +
                      std::to_string(row.size()) + " bytes)");
  }
  const auto table = row.first(row.size() - kRowTrailerSize);
  std::uint32_t stored;
  std::memcpy(&stored, row.data() + table.size(), sizeof(stored));
  // An intact row leaves the entity's mark here, or 0 if its check was written without one.
  // Changed bytes, another id or another entity leave some other value.
  const std::uint32_t mark = stored ^ rowCheck(id, table);
  if (mark != 0 && mark != entityMark(entity)) {
    throw FormatError("stored row " + std::to_string(id) + " is damaged (its check does not match)");
  }
  return table;
}

std::optional<ProvenRow> provenRow(std::int64_t id, std::span<const std::uint8_t> row,
                                   const std::function<std::uint32_t(std::uint32_t)>& entityOfMark) {
  // With no trailer there is nothing to compare, so the row comes back with entity 0, which names
  // no entity.
  if (row.size() % 8 == 0) return ProvenRow{row, 0, false};
  if (row.size() % 8 != kRowTrailerSize) return std::nullopt;
  const auto table = row.first(row.size() - kRowTrailerSize);
  std::uint32_t stored;
  std::memcpy(&stored, row.data() + table.size(), sizeof(stored));
  const std::uint32_t mark = stored ^ rowCheck(id, table);
  if (mark == 0) return ProvenRow{table, 0, true};
  // The lookup must return 0 for a mark it does not know; that is how a damaged row, or one read
  // under the wrong id, gets turned away.
  const std::uint32_t entity = entityOfMark(mark);
  if (entity == 0) return std::nullopt;
  return ProvenRow{table, entity, true};
}

}  // namespace qv::objectstore
