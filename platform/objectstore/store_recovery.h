#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/objectstore/store_model.h"

namespace qv::objectstore {

// An id no row ever takes: a recovery lists it where a row's list may have lost entries, so that
// the row's owner reads as damaged.
inline constexpr std::int64_t kLostRowId = std::int64_t{1} << 62;

// What recoverStore copied out of a damaged store, and what it could not.
struct RecoveryReport {
  std::uint64_t rows = 0;         // rows copied, each of which passed its check
  std::uint64_t damagedRows = 0;  // rows found whose check failed, left out
  std::uint64_t pagesNotRead = 0;
  std::uint64_t rowsFromPages = 0;  // of `rows`: found by reading the file page by page, off the trees
  std::uint64_t pagesScanned = 0;   // leaf pages of rows that reading found
  // Per entity name: ids that a list of the damaged store named but whose rows were lost.
  std::map<std::string, std::set<std::int64_t>> lostRows;
  // Per entity name: the rows the damaged store held, as its table of trees records them, else as
  // the counts kept beside its data file do when they are of that very file at its newest commit; an
  // entity is missing when neither could be read (that table lost, and the counts lost, of an older
  // commit or of another file).
  std::map<std::string, std::uint64_t> rowsHeld;
  // The trees were walked from a table found among the pages with no newest free list left: a row
  // may be back as an earlier commit wrote it, and nothing in the file tells of a newer copy.
  bool olderRowsMayBeBack = false;
};

struct RecoveryOptions {
  // The share done, 0 to 1; called on the recovering thread now and then.
  std::function<void(double)> progress;
  // Entities whose lists (of the rows that link to them) are made again from the rows alone: a lost
  // row leaves no trace there and is only counted in lostRows. Every other list keeps the ids of
  // rows that were lost, so that its owner reads as damaged, never as whole.
  std::vector<std::string> listsFromRowsOnly;
};

// Copies what the store in `damaged` still holds into a new store in `target` (which must not hold
// one): every row found on a sound page that passes its check, with its links, the store's indexes
// made again from them, and the id sequences (never below an id a kept list names). With both
// headers lost the trees are walked from the newest table of trees found among the pages. Where the
// trees cannot all be walked (a damaged or lost page, a file cut short, no header), every page of
// the file is read as well and each row that proves its id and entity by its check is taken,
// wherever its page hangs. The damaged file is only read. Runs on the calling thread, with no store
// open on `target`; StorageError when no sound row is found or the new store cannot be written,
// ArgumentError when `target` already holds a store.
RecoveryReport recoverStore(StoreModel model, const std::filesystem::path& damaged,
                            const std::filesystem::path& target, const RecoveryOptions& options = {});

}  // namespace qv::objectstore
