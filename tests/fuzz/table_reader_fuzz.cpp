// Any bytes as a stored row: the row check and then every reader of the checked table on every
// slot must either read or raise the store's own errors, never read outside the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/table_reader.h"

using namespace qv::objectstore;

namespace {

template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const FormatError&) {
  } catch (const RangeError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> row(data, size);
  // The row as stored, its check verified; and the same bytes as a table without a check, so that
  // the fuzzer reaches the reader without forging checksums.
  for (const bool checked : {true, false}) {
    guarded([&] {
      const std::span<const std::uint8_t> table = checked ? checkedRow(1, 1, row) : row;
      const TableReader reader(table);
      for (int slot = 0; slot < 40; ++slot) {
        guarded([&] { (void)reader.readOptionalInt64(slot); });
        guarded([&] { (void)reader.readBool(slot); });
        guarded([&] { (void)reader.readOptionalFloat64(slot); });
        guarded([&] { (void)reader.readOptionalString(slot); });
        guarded([&] { (void)reader.readOptionalInt64Vector(slot); });
        guarded([&] { (void)reader.readOptionalStringVector(slot); });
        guarded([&] { (void)reader.readOptionalDateMillis(slot); });
        guarded([&] { (void)reader.stringView(slot); });
      }
    });
  }
  return 0;
}
