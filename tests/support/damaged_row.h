#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/objectstore/store.h"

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

}  // namespace qv::testing
