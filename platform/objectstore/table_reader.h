#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::objectstore {

// The checked reader of one stored FlatBuffers table. Every access stays inside the given bytes: an
// offset that points outside them raises RangeError, a string that is not strict UTF-8 raises
// FormatError, a date outside +-8.64e15 ms raises RangeError("millisecondsSinceEpoch").
// A slot is absent when the vtable is too short to hold its entry or the entry is 0; absent values
// read as 0, false, "" or an empty list, and as std::nullopt through the optional readers.
// The reader keeps a view of the bytes: it must not outlive them. Strings and vectors are copied out.
class TableReader {
 public:
  explicit TableReader(std::span<const std::uint8_t> bytes);

  bool has(int slot) const { return fieldPosition(slot) != 0; }

  std::int64_t readInt64(int slot) const { return readOptionalInt64(slot).value_or(0); }
  std::optional<std::int64_t> readOptionalInt64(int slot) const;
  bool readBool(int slot) const;
  std::optional<double> readOptionalFloat64(int slot) const;
  double readFloat64(int slot) const { return readOptionalFloat64(slot).value_or(0.0); }

  std::string readString(int slot) const { return readOptionalString(slot).value_or(std::string()); }
  std::optional<std::string> readOptionalString(int slot) const;

  std::vector<std::int64_t> readInt64Vector(int slot) const {
    return readOptionalInt64Vector(slot).value_or(std::vector<std::int64_t>());
  }
  std::optional<std::vector<std::int64_t>> readOptionalInt64Vector(int slot) const;
  std::vector<std::string> readStringVector(int slot) const {
    return readOptionalStringVector(slot).value_or(std::vector<std::string>());
  }
  std::optional<std::vector<std::string>> readOptionalStringVector(int slot) const;

  // Dates as stored milliseconds since the epoch, range-checked.
  std::int64_t readDateMillis(int slot) const { return readOptionalDateMillis(slot).value_or(0); }
  std::optional<std::int64_t> readOptionalDateMillis(int slot) const;

  // The bytes of a string field without UTF-8 validation or copy (for query evaluation).
  std::optional<std::string_view> stringView(int slot) const;

  // Position of the scalar field of a slot inside the bytes, 0 when absent (used to patch ids).
  std::size_t fieldPosition(int slot) const;

 private:
  std::size_t fieldPositionChecked(int slot, std::size_t width) const;
  std::size_t followOffset(std::size_t position) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t table_ = 0;
  std::size_t vtable_ = 0;
  std::size_t vtableSize_ = 0;
  std::size_t tableSize_ = 0;
};

// A stored date's milliseconds from microseconds since the epoch, rounded towards minus infinity.
constexpr std::int64_t millisFromMicros(std::int64_t micros) {
  return micros >= 0 ? micros / 1000 : -((-(micros + 1)) / 1000) - 1;
}

// True when the bytes are strict UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace qv::objectstore
