// The rows each entity's table held after the newest commit, kept in a small file beside the data
// file. A file cut short or a lost table of trees takes the trees' own counts with it; a recovery
// still needs to know how many rows the store held to say how many it could not bring back.
#pragma once

#include <lmdb.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace qv::objectstore::detail {

struct EntityInfo;

struct RowCounts {
  std::uint64_t txn = 0;                        // the commit the counts are of
  std::map<std::uint32_t, std::uint64_t> rows;  // by entity id
};

// The counts file of the store in `directory`, opened for writing; -1 when it cannot be.
int openRowCountsFile(const std::filesystem::path& directory);

// The counts as `txn` leaves them; call before committing it.
RowCounts rowCountsOf(MDB_txn* txn, const std::vector<EntityInfo>& entities);

// Writes the counts into one of the file's two slots, the one the commit before did not use, so
// that a write cut short leaves the other whole. Unsynced and never failing the store's own write:
// counts that did not reach the disk are of an older commit, and a recovery does not believe them.
void writeRowCounts(int fd, const RowCounts& counts) noexcept;

// The newest counts of the file in `directory` that are whole; std::nullopt when there are none.
std::optional<RowCounts> readRowCounts(const std::filesystem::path& directory);

}  // namespace qv::objectstore::detail
