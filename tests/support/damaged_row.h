#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"

namespace qv::testing {

// Damages a stored row the way the store's own check finds, as it finds a flipped byte: one byte
// more than any row layout has, so every read of it, a query's included, is a format error.
inline void damageStoredRow(objectstore::Store& store, std::uint32_t entity, std::int64_t id) {
  store.runInTransaction(objectstore::TxMode::write, [&] {
    const auto table = store.getRaw(entity, id);
    ASSERT_TRUE(table.has_value());
    std::vector<std::uint8_t> bytes(table->begin(), table->end());
    bytes.push_back(0);
    store.putRaw(entity, id, bytes, objectstore::PutMode::put, false);
  });
}

// Writes a date no reader accepts (the largest 64-bit value) into the date field at `slot` of a
// stored row: the row stays a sound table, only reading its entity fails.
inline void writeUnreadableDate(objectstore::Store& store, std::uint32_t entity, std::int64_t id, int slot) {
  store.runInTransaction(objectstore::TxMode::write, [&] {
    const auto table = store.getRaw(entity, id);
    ASSERT_TRUE(table.has_value());
    std::vector<std::uint8_t> bytes(table->begin(), table->end());
    const std::size_t at = objectstore::TableReader(bytes).fieldPosition(slot);
    ASSERT_NE(at, 0u);
    const std::int64_t badDate = INT64_MAX;
    std::memcpy(bytes.data() + at, &badDate, sizeof(badDate));
    store.putRaw(entity, id, bytes, objectstore::PutMode::put, false);
  });
}

}  // namespace qv::testing
