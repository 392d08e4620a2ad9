/*
 * Reads fields out of a stored FlatBuffers table without relying on its offsets being right. The
 * constructor locates the table and its vtable and checks that both lie inside the bytes. Each
 * typed read then turns a slot into a position, checks the field's width against the table's end
 * and, for strings and vectors, follows an offset whose target and length are checked before use.
 * Absent fields come back as nullopt, or false from readBool.
 */
#include "platform/objectstore/table_reader.h"

#include <cstring>

#include "platform/objectstore/errors.h"

namespace qv::objectstore {
namespace {

// 100,000,000 days of 86,400,000 ms each, allowed on either side of the epoch.
constexpr std::int64_t kMaxDateMillis = 8'640'000'000'000'000;

// Copies instead of casting the pointer, since a stored position need not be aligned for T.
template <class T>
T load(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

[[noreturn]] void outOfRange(const char* what) {
  throw RangeError("", std::string("stored table: ") + what + " outside the stored bytes");
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    // Eight ASCII bytes at a time: most stored text is ASCII.
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      // A set top bit means some byte of the eight is not ASCII; the code below then steps through
      // them singly.
      if (chunk & 0x8080808080808080ULL) break;
      p += 8;
    }
    if (p >= end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int n;
    std::uint32_t cp;
    // C0 and C1 are left out because they could only start overlong two-byte forms, so the check
    // after the loop needs no case for n == 1.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte and its n continuation bytes must all be present, so exactly n bytes left is
    // already too few.
    if (end - p <= n) return false;
    for (int i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Rejects what the lead byte alone can't rule out: E0 80 80 is overlong, ED A0 80 gives the
    // surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    p += n + 1;
  }
  return true;
}

TableReader::TableReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  const std::size_t size = bytes_.size();
  if (size < 4) outOfRange("root offset");
  table_ = load<std::uint32_t>(bytes_.data());
  // The size check above keeps size - 4 from wrapping; this one leaves room for the four-byte
  // vtable offset read next.
  if (table_ < 4 || table_ > size - 4) outOfRange("root table");
  const auto back = static_cast<std::int64_t>(load<std::int32_t>(bytes_.data() + table_));
  // The stored offset is signed and subtracted, so the vtable may lie on either side of the table:
  // a table at 12 holding 8 has its vtable at 4.
  const std::int64_t vt = static_cast<std::int64_t>(table_) - back;
  if (vt < 0 || vt > static_cast<std::int64_t>(size) - 4) outOfRange("vtable");
  vtable_ = static_cast<std::size_t>(vt);
  vtableSize_ = load<std::uint16_t>(bytes_.data() + vtable_);
  tableSize_ = load<std::uint16_t>(bytes_.data() + vtable_ + 2);
  // The vtable starts with two 16-bit sizes, its own and the table's, hence the minimum of 4.
  if (vtableSize_ < 4 || vtable_ + vtableSize_ > size) outOfRange("vtable");
  if (tableSize_ < 4 || table_ + tableSize_ > size) outOfRange("table");
}

// Slot entries follow the four-byte vtable header: slot 1 is at entry 6 and needs a vtable of at
// least 8 bytes. 0 can mean absent because the table never starts below 4. The result is not
// checked against the table's end; fieldPositionChecked does that.
std::size_t TableReader::fieldPosition(int slot) const {
  if (slot < 0) return 0;
  const std::size_t entry = 4 + 2 * static_cast<std::size_t>(slot);
  if (entry + 2 > vtableSize_) return 0;
  const std::uint16_t off = load<std::uint16_t>(bytes_.data() + vtable_ + entry);
  return off == 0 ? 0 : table_ + off;
}

std::size_t TableReader::fieldPositionChecked(int slot, std::size_t width) const {
  const std::size_t pos = fieldPosition(slot);
  if (pos == 0) return 0;
  if (pos + width > table_ + tableSize_) outOfRange("field");
  return pos;
}

// Offsets count from where they are stored: 12 held at position 20 leads to 32. The position must
// have four readable bytes, and the target is checked for the four-byte length or count that
// starts a string or vector.
std::size_t TableReader::followOffset(std::size_t position) const {
  const std::uint64_t target =
      static_cast<std::uint64_t>(position) + load<std::uint32_t>(bytes_.data() + position);
  if (target + 4 > bytes_.size()) outOfRange("offset");
  return static_cast<std::size_t>(target);
}

std::optional<std::int64_t> TableReader::readOptionalInt64(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 8);
  if (pos == 0) return std::nullopt;
  return load<std::int64_t>(bytes_.data() + pos);
}

bool TableReader::readBool(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 1);
  return pos != 0 && bytes_[pos] != 0;
}

std::optional<double> TableReader::readOptionalFloat64(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 8);
  if (pos == 0) return std::nullopt;
  return load<double>(bytes_.data() + pos);
}

// An empty stored string gives an empty view, not nullopt. The view points into the reader's bytes
// and is valid only as long as they are.
std::optional<std::string_view> TableReader::stringView(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 4);
  if (pos == 0) return std::nullopt;
  const std::size_t s = followOffset(pos);
  const std::uint64_t length = load<std::uint32_t>(bytes_.data() + s);
  if (s + 4 + length > bytes_.size()) outOfRange("string");
  return std::string_view(reinterpret_cast<const char*>(bytes_.data() + s + 4),
                          static_cast<std::size_t>(length));
}

std::optional<std::string> TableReader::readOptionalString(int slot) const {
  auto view = stringView(slot);
  if (!view) return std::nullopt;
  if (!isValidUtf8(*view)) {
    throw FormatError("stored text at slot " + std::to_string(slot) + " is not valid UTF-8");
  }
  return std::string(*view);
}

std::optional<std::vector<std::int64_t>> TableReader::readOptionalInt64Vector(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 4);
  if (pos == 0) return std::nullopt;
  const std::size_t v = followOffset(pos);
  const std::uint64_t count = load<std::uint32_t>(bytes_.data() + v);
  // Checked before the allocation, so a damaged count can't ask for more memory than the bytes
  // could fill. The 64-bit sum can't wrap with a 32-bit count.
  if (v + 4 + count * 8 > bytes_.size()) outOfRange("vector");
  std::vector<std::int64_t> out(static_cast<std::size_t>(count));
  if (count > 0) std::memcpy(out.data(), bytes_.data() + v + 4, static_cast<std::size_t>(count) * 8);
  return out;
}

std::optional<std::vector<std::string>> TableReader::readOptionalStringVector(int slot) const {
  const std::size_t pos = fieldPositionChecked(slot, 4);
  if (pos == 0) return std::nullopt;
  const std::size_t v = followOffset(pos);
  const std::uint64_t count = load<std::uint32_t>(bytes_.data() + v);
  if (v + 4 + count * 4 > bytes_.size()) outOfRange("vector");
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // Each element is an offset relative to its own four-byte entry, not to the start of the
    // vector.
    const std::size_t s = followOffset(v + 4 + i * 4);
    const std::uint64_t length = load<std::uint32_t>(bytes_.data() + s);
    if (s + 4 + length > bytes_.size()) outOfRange("string");
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + s + 4),
                          static_cast<std::size_t>(length));
    if (!isValidUtf8(text)) {
      throw FormatError("stored text in the list at slot " + std::to_string(slot) + " is not valid UTF-8");
    }
    out.emplace_back(text);
  }
  return out;
}

std::optional<std::int64_t> TableReader::readOptionalDateMillis(int slot) const {
  auto ms = readOptionalInt64(slot);
  // Compares against both bounds rather than negating the stored value, which would overflow for
  // the smallest int64.
  if (ms && (*ms > kMaxDateMillis || *ms < -kMaxDateMillis)) {
    throw RangeError("millisecondsSinceEpoch",
                     "Invalid value: Not in inclusive range -" + std::to_string(kMaxDateMillis) + ".." +
                         std::to_string(kMaxDateMillis) + ": " + std::to_string(*ms));
  }
  return ms;
}

}  // namespace qv::objectstore
