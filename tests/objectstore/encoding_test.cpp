/*
 * Exercises the stored table format at two levels. The low-level tests build tables by hand with
 * FlatBufferBuilder and read them back through TableReader. They create strings and vectors first,
 * then call startTable, add fields by slot number, and pass the result of endTable to finish
 * before taking the bytes. The round-trip test sends whole notes through a store instead. The
 * checked-reader tests alter or choose the stored bytes and expect a specific error type for each
 * kind of bad input.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/flat_buffer_builder.h"
#include "platform/objectstore/table_reader.h"
#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::FlatBufferBuilder;
using objectstore::TableReader;

// Copies the two bytes with memcpy because the position need not be aligned for a 16-bit load.
// There is no bounds check, so at least two bytes must remain at the given position.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// Vtable position and entry count of the root table of a finished buffer.
struct Layout {
  std::size_t vtable;
  std::size_t entries;
};
// Follows the buffer by hand, independently of TableReader: the first four bytes give the root
// table's position, and the table starts with a signed distance that is subtracted to reach its
// vtable. Expects a finished, undamaged buffer.
Layout layoutOf(std::span<const std::uint8_t> b) {
  std::uint32_t root;
  std::memcpy(&root, b.data(), 4);
  std::int32_t back;
  std::memcpy(&back, b.data() + root, 4);
  const std::size_t vt = root - back;
  // The vtable's first 16-bit value is its size in bytes, including a 4-byte header, and each
  // entry takes two bytes. Eleven slots therefore give 4 + 22 = 26, and (26 - 4) / 2 = 11.
  return {vt, (u16(b, vt) - 4u) / 2u};
}

// The settings table of the app as the stored layout fixes it: 11 slots, slots 6..8 retired.
TEST(FlatBufferBuilderTest, WritesFullLengthVtableAndEveryNonNullValue) {
  FlatBufferBuilder b;
  const auto uid = b.createString("");
  const auto language = b.createString("");
  b.startTable(11);
  b.addInt64(0, 0);
  b.addOffset(1, uid);
  b.addInt64(2, 0);
  b.addInt64(3, 0);
  b.addOffset(4, language);
  b.addInt64(5, 0);
  b.addBool(9, false);
  b.finish(b.endTable());

  const auto bytes = b.bytes();
  EXPECT_EQ(layoutOf(bytes).entries, 11u);
  const TableReader r(bytes);
  // Zero and false must still count as present, so a stored zero stays distinguishable from a
  // field that was not written.
  for (int slot : {0, 1, 2, 3, 4, 5, 9}) EXPECT_TRUE(r.has(slot)) << "slot " << slot;
  // Slots 6 to 8 and 10 are inside the table but were not written. Slot 11 is one past its last
  // slot, and asking about it must answer false rather than fail.
  for (int slot : {6, 7, 8, 10, 11}) EXPECT_FALSE(r.has(slot)) << "slot " << slot;
  EXPECT_FALSE(r.readBool(9));
  EXPECT_EQ(r.readString(4), "");

  // A trailing empty slot keeps its vtable entry too.
  FlatBufferBuilder t;
  // Only slot 0 is filled, so the expected 14 entries can come only from the count given to
  // startTable, not from the highest slot written.
  t.startTable(14);
  t.addInt64(0, 5);
  t.finish(t.endTable());
  EXPECT_EQ(layoutOf(t.bytes()).entries, 14u);
}

// A table of three has slots 0 to 2, so 3 is the first invalid slot above and -1 the first below.
TEST(FlatBufferBuilderTest, RejectsSlotsOutsideTheTable) {
  FlatBufferBuilder b;
  b.startTable(3);
  EXPECT_THROW(b.addInt64(3, 1), objectstore::ArgumentError);
  EXPECT_THROW(b.addInt64(-1, 1), objectstore::ArgumentError);
}

// Reads back by the id that put returns, which also works for a note whose own id is 0. The result
// of get is dereferenced unchecked, so it relies on the put having stored the row.
Note roundTrip(objectstore::Store& store, Note in) {
  const std::int64_t id = store.box<Note>().put(in);
  return *store.box<Note>().get(id);
}

TEST(TableEncodingTest, RoundTripsEveryTypeWithZerosNullsAndNonAscii) {
  struct Case {
    const char* name;
    Note note;
  };
  Note zeros;
  Note full;
  full.id = 42;
  full.uid = "0190a3c2-uid";
  full.flag = true;
  full.count = std::numeric_limits<std::int64_t>::min();
  full.ratio = 0.0;
  full.title = "Ärger – Σίσυφος – 日本語 – 🎯";
  full.label = "";
  full.whenMicros = -1;  // one microsecond before the epoch is stored as -1 ms
  full.tags = {"a", "", "ü"};
  full.history = std::vector<std::int64_t>{};
  full.dartsAtDouble = 0;
  // The copy keeps id 42, so putting it in the shared store replaces the row written by the
  // previous case, and its values must replace the old ones.
  Note big = full;
  big.ratio = -1.5e300;
  big.history = std::vector<std::int64_t>{1, -2, std::numeric_limits<std::int64_t>::max()};
  big.whenMicros = 1999;  // stored as 1 ms
  const std::vector<Case> cases = {
      {"zeros and nulls", zeros}, {"zero values present", full}, {"large values", big}};
  auto store = openTestStore(makeTempDir("encoding"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Note out = roundTrip(*store, c.note);
    // A note with id 0 gets its id from the store, so for that case only a nonzero result can be
    // expected.
    if (c.note.id != 0) {
      EXPECT_EQ(out.id, c.note.id);
    }
    EXPECT_NE(out.id, 0);
    EXPECT_EQ(out.uid, c.note.uid);
    EXPECT_EQ(out.flag, c.note.flag);
    EXPECT_EQ(out.count, c.note.count);
    EXPECT_EQ(out.ratio, c.note.ratio);
    EXPECT_EQ(out.title, c.note.title);
    EXPECT_EQ(out.label, c.note.label);
    // Dates are stored in whole milliseconds, so the expected value is rounded the same way: 1999
    // comes back as 1000, and -1 as -1000.
    EXPECT_EQ(out.whenMicros, objectstore::millisFromMicros(c.note.whenMicros) * 1000);
    EXPECT_EQ(out.tags, c.note.tags);
    EXPECT_EQ(out.history, c.note.history);
    EXPECT_EQ(out.dartsAtDouble, c.note.dartsAtDouble);
  }
}

// Plain integer division truncates towards zero and would turn -999 into 0 and -1001 into -1. The
// expected results are -1 and -2, so dates before the epoch round down just like later ones.
TEST(TableEncodingTest, DatesRoundTowardsMinusInfinity) {
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {0, 0}, {-1, -1}, {1999, 1}, {-1000, -1}, {-1001, -2}, {1000, 1}, {-999, -1}};
  for (auto [micros, millis] : cases) EXPECT_EQ(objectstore::millisFromMicros(micros), millis) << micros;
}

// A row with two slots is read by code that asks for higher ones, as happens when fields are added
// after a row was stored. Slots past the end of the vtable must read as defaults, not raise an
// error.
TEST(TableEncodingTest, ShorterOldTableReadsDefaults) {
  FlatBufferBuilder b;
  const auto uid = b.createString("old");
  b.startTable(2);
  b.addInt64(0, 7);
  b.addOffset(1, uid);
  b.finish(b.endTable());
  std::vector<std::uint8_t> bytes(b.bytes().begin(), b.bytes().end());
  const TableReader r(bytes);
  EXPECT_EQ(r.readInt64(0), 7);
  EXPECT_EQ(r.readString(1), "old");
  EXPECT_EQ(r.readInt64(3), 0);
  EXPECT_FALSE(r.readBool(2));
  EXPECT_EQ(r.readString(5), "");
  // The optional readers report a missing slot as no value, whereas the plain readers above fall
  // back to zero, false or empty text.
  EXPECT_FALSE(r.readOptionalString(6).has_value());
  EXPECT_FALSE(r.readOptionalFloat64(4).has_value());
  EXPECT_TRUE(r.readStringVector(9).empty());
  EXPECT_FALSE(r.readOptionalInt64Vector(10).has_value());
}

// A valid buffer whose string at slot 1 and vector at slot 2 can then be damaged byte by byte.
std::vector<std::uint8_t> sampleTable(std::string_view text) {
  FlatBufferBuilder b;
  const auto s = b.createString(text);
  const std::vector<std::int64_t> values{1, 2, 3};
  const auto v = b.createInt64Vector(values);
  b.startTable(3);
  b.addInt64(0, 1);
  b.addOffset(1, s);
  b.addOffset(2, v);
  b.finish(b.endTable());
  // Copies the bytes out, so the result stays valid after the local builder is destroyed.
  return {b.bytes().begin(), b.bytes().end()};
}

TEST(CheckedReaderTest, OffsetsOutsideTheBytesRaiseRangeError) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    // Left null when constructing the reader must already fail; otherwise the damage may go
    // unnoticed until this read.
    std::function<void(const TableReader&)> read;
  };
  auto setU32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
  };
  // Locates the field through a reader, so it must run while the buffer is still intact, before
  // any byte is overwritten.
  auto fieldAt = [](const std::vector<std::uint8_t>& b, int slot) {
    return TableReader(b).fieldPosition(slot);
  };
  const std::vector<Case> cases = {
      {"empty buffer", [](auto& b) { b.clear(); }, nullptr},
      {"root past the end", [&](auto& b) { setU32(b, 0, static_cast<std::uint32_t>(b.size())); }, nullptr},
      {"vtable before the start",
       [&](auto& b) {
         // The vtable lies at root minus the stored distance, so a distance of root + 100 puts it
         // at -100.
         std::uint32_t root;
         std::memcpy(&root, b.data(), 4);
         setU32(b, root, root + 100);
       },
       nullptr},
      {"truncated", [](auto& b) { b.resize(b.size() - 4); }, [](const TableReader& r) { r.readString(1); }},
      {"string length past the end",
       [&](auto& b) {
         // The field holds an offset relative to its own position. Adding it leads to the string's
         // length word, which is overwritten with a length far larger than the buffer.
         const std::size_t f = fieldAt(b, 1);
         std::uint32_t rel;
         std::memcpy(&rel, b.data() + f, 4);
         setU32(b, f + rel, 1u << 30);
       },
       [](const TableReader& r) { r.readString(1); }},
      {"string offset past the end", [&](auto& b) { setU32(b, fieldAt(b, 1), 0x7FFFFFF0u); },
       [](const TableReader& r) { r.readString(1); }},
      {"vector count past the end",
       [&](auto& b) {
         // Same path as for the string, but ending at the element count: the vector now claims
         // 4,294,967,295 elements where three are stored.
         const std::size_t f = fieldAt(b, 2);
         std::uint32_t rel;
         std::memcpy(&rel, b.data() + f, 4);
         setU32(b, f + rel, 0xFFFFFFFFu);
       },
       [](const TableReader& r) { r.readInt64Vector(2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = sampleTable("abc");
    c.damage(bytes);
    EXPECT_THROW(
        {
          const TableReader r(bytes);
          if (c.read) c.read(r);
        },
        objectstore::RangeError);
  }
}

TEST(CheckedReaderTest, MalformedUtf8RaisesFormatError) {
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"lone continuation", "a\x80"},
      {"overlong slash", "\xC0\xAF"},
      {"overlong 3-byte", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"truncated", "abc\xE2\x82"},
      {"invalid lead", "\xFF"},
  };
  for (const auto& [name, text] : bad) {
    SCOPED_TRACE(name);
    // Built outside the expectation, so the builder has to accept malformed text; the check
    // belongs to the reader.
    const auto bytes = sampleTable(text);
    EXPECT_THROW(TableReader(bytes).readString(1), objectstore::FormatError);
  }
  // The last text is the highest allowed code point, U+10FFFF, the direct neighbour of the
  // rejected case above it.
  for (const std::string good : {"", "plain", "Ärger €", "\xF0\x9F\x8E\xAF", "\xF4\x8F\xBF\xBF"}) {
    EXPECT_EQ(TableReader(sampleTable(good)).readString(1), good);
  }
}

// The limit itself is accepted on both sides, and one millisecond beyond it is rejected.
TEST(CheckedReaderTest, DatesOutsideTheRangeRaiseRangeErrorNamingTheValue) {
  constexpr std::int64_t limit = 8'640'000'000'000'000;
  const std::vector<std::pair<std::int64_t, bool>> cases = {
      {limit, true}, {-limit, true}, {limit + 1, false}, {-limit - 1, false}, {0, true}};
  for (auto [millis, ok] : cases) {
    FlatBufferBuilder b;
    b.startTable(1);
    b.addInt64(0, millis);
    b.finish(b.endTable());
    std::vector<std::uint8_t> bytes(b.bytes().begin(), b.bytes().end());
    const TableReader r(bytes);
    if (ok) {
      EXPECT_EQ(r.readDateMillis(0), millis);
    } else {
      // Caught by hand instead of with EXPECT_THROW because the error's name is checked as well.
      try {
        r.readDateMillis(0);
        ADD_FAILURE() << millis << " read without error";
      } catch (const objectstore::RangeError& e) {
        EXPECT_EQ(e.name(), "millisecondsSinceEpoch");
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
