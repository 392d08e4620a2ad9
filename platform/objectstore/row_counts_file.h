// The rows each entity's table held after the newest commit, kept in a small file beside the data
// file. A file cut short or a lost table of trees takes the trees' own counts with it; a recovery
// still needs to know how many rows the store held to say how many it could not bring back.
#pragma once

#include <lmdb.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::objectstore::detail {

struct Env;
struct EntityInfo;

struct RowCounts {
  std::uint64_t txn = 0;                        // the commit the counts are of
  std::string store;                            // the identity of the data file they belong to
  std::uint64_t lastPage = 0;                   // the last page of the file after that commit
  std::map<std::uint32_t, std::uint64_t> rows;  // by entity id
};

// The counts file of the store in `directory`.
std::filesystem::path rowCountsFileOf(const std::filesystem::path& directory);

// The counts file of the store in `directory`, opened for writing; -1 when it cannot be.
int openRowCountsFile(const std::filesystem::path& directory);

// Commits `txn` and then writes its counts, tied to the environment's data file, into one of the
// file's two slots: the one the commit before did not use, so that a write cut short leaves the
// other whole. The counts are unsynced and never fail the store's own write: counts that did not
// reach the disk are of an older commit, and a recovery does not believe them. Returns the
// commit's LMDB code; `txn` is gone either way.
int commitRecordingCounts(Env& env, MDB_txn* txn, const std::vector<EntityInfo>& entities);

// Writes `counts` into the slot of its commit; for a file made by hand.
void writeRowCounts(int fd, const RowCounts& counts) noexcept;

// The newest counts of the file in `directory` that are whole; std::nullopt when there are none,
// or when the file is not of the size two slots make (damage, never read whole).
std::optional<RowCounts> readRowCounts(const std::filesystem::path& directory);

}  // namespace qv::objectstore::detail
