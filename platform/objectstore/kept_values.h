#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qv::objectstore {

class Store;

// A small value a caller keeps in the data file under a name of its own, beside the store's meta
// keys: read and written in the calling thread's transaction on the store, so that it commits or
// rolls back with the rows it describes. A recovery does not carry it into the store it writes.
// StateError outside a transaction (or a write one for keepValue), StorageError from LMDB.
std::optional<std::vector<std::uint8_t>> keptValue(Store& store, std::string_view name);
void keepValue(Store& store, std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace qv::objectstore
