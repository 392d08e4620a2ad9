#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/objectstore/recovery/recovery_steps.h"
#include "platform/objectstore/row_checksum.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/stored_names.h"
#include "platform/objectstore/table_reader.h"

namespace qv::objectstore::recovery {
namespace {

namespace stored = detail::stored;

constexpr std::size_t kBatchBytes = 8u << 20;

// What a put reads of the row must be readable: a row written before the check has none.
void checkReadable(const EntitySchema& e, std::int64_t id, std::span<const std::uint8_t> table) {
  const TableReader reader(table);
  if (reader.readInt64(0) != id) throw FormatError("a row that names another id");
  for (const PropertySchema& p : e.properties) {
    if (p.type == PropertyType::relation) reader.readInt64(static_cast<int>(p.id.id) - 1);
  }
}

bool isRowsName(const RecoveryContext& context, const std::string& name) {
  const auto e = numberAfter(name, stored::kRows);
  return e && context.entityById.count(*e) > 0 && name.find('.') == std::string::npos;
}

// The rows taken, put into the new store a batch at a time.
class RowBatch {
 public:
  RowBatch(Store& store, RecoveryReport& report) : store_(store), report_(report) {}
  ~RowBatch() = default;

  void add(std::uint32_t entity, std::int64_t id, std::vector<std::uint8_t> table) {
    bytes_ += table.size();
    rows_.emplace_back(entity, id, std::move(table));
    taken_.emplace(entity, id);
    if (bytes_ >= kBatchBytes) flush();
  }
  void flush() {
    store_.runInTransaction(TxMode::write, [&] {
      for (const auto& [entity, id, table] : rows_) store_.putRaw(entity, id, table, PutMode::put, false);
    });
    report_.rows += rows_.size();
    rows_.clear();
    bytes_ = 0;
  }
  bool taken(std::uint32_t entity, std::int64_t id) const { return taken_.count({entity, id}) > 0; }

 private:
  Store& store_;
  RecoveryReport& report_;
  std::vector<std::tuple<std::uint32_t, std::int64_t, std::vector<std::uint8_t>>> rows_;
  std::set<std::pair<std::uint32_t, std::int64_t>> taken_;
  std::size_t bytes_ = 0;
};

// Rows found on pages no tree vouches for, each kept only while every copy found reads the same:
// a row found twice with different bytes proves nothing and stays out.
class PageRows {
 public:
  void add(std::uint32_t entity, std::int64_t id, std::span<const std::uint8_t> table) {
    auto [it, fresh] = found_.try_emplace({entity, id});
    if (fresh) {
      it->second.table.assign(table.begin(), table.end());
    } else if (!std::equal(table.begin(), table.end(), it->second.table.begin(), it->second.table.end())) {
      it->second.disputed = true;
    }
  }
  // A row the trees name whose value they lost: a copy found on the pages may be one an earlier
  // commit left there, and nothing tells it from the newest, so the row stays out.
  void lostOnTrees(std::uint32_t entity, std::int64_t id) { found_[{entity, id}].disputed = true; }
  void moveInto(RowBatch& batch, RecoveryReport& report) {
    for (auto& [key, row] : found_) {
      if (row.disputed) {
        ++report.damagedRows;
        continue;
      }
      batch.add(key.first, key.second, std::move(row.table));
      ++report.rowsFromPages;
    }
    found_.clear();
  }

 private:
  struct Found {
    std::vector<std::uint8_t> table;
    bool disputed = false;
  };
  std::map<std::pair<std::uint32_t, std::int64_t>, Found> found_;
};

// A header made from the pages with no free list found (cut away, as the newest pages often are)
// may be an older table of trees, or a piece of one: what its trees reach proves nothing over the
// pages, neither the rows nor their counts.
bool walkProvesNothing(const RecoveryContext& context) {
  return !context.file.headerRead() && context.file.newestCommit() == 0;
}

// The rows and meta entries the trees still reach.
void rowsByTrees(RecoveryContext& context, RowBatch& batch, PageRows& unproven) {
  const bool proves = !walkProvesNothing(context);
  context.report.olderRowsMayBeBack = !proves;
  detail::SalvageVisitor visitor;
  visitor.wanted = [&](const std::string& name) {
    return name == stored::kMeta || isRowsName(context, name);
  };
  visitor.entry = [&](const detail::SalvagedEntry& found) {
    if (found.database == stored::kMeta) {
      context.sequencesRead = true;
      const std::string_view key(reinterpret_cast<const char*>(found.key.data()), found.key.size());
      if (key == stored::kIdentity)
        context.identity.emplace(reinterpret_cast<const char*>(found.value.data()), found.value.size());
      if (found.value.size() != sizeof(std::uint64_t)) return;
      if (const auto e = numberAfter(key, stored::kSequence))
        context.sequences[*e] = std::max(context.sequences[*e], idOfBytes(found.value));
      return;
    }
    const std::uint32_t entity = *numberAfter(found.database, stored::kRows);
    const auto id = static_cast<std::int64_t>(idOfBytes(found.key));
    if (found.key.size() != sizeof(std::uint64_t) || id <= 0) return;
    std::span<const std::uint8_t> table;
    try {
      table = checkedRow(entity, id, found.value);
      checkReadable(*context.entityById.at(entity), id, table);
    } catch (const StoreError&) {
      ++context.report.damagedRows;
      return;
    }
    if (proves) {
      batch.add(entity, id, std::vector<std::uint8_t>(table.begin(), table.end()));
    } else {
      unproven.add(entity, id, table);
    }
  };
  visitor.valueLost = [&](const std::string& name, std::span<const std::uint8_t> key) {
    const auto id = static_cast<std::int64_t>(idOfBytes(key));
    if (isRowsName(context, name) && key.size() == sizeof(std::uint64_t) && id > 0)
      unproven.lostOnTrees(*numberAfter(name, stored::kRows), id);
  };
  visitor.treeEntries = [&](const std::string& name, std::uint64_t entries) {
    if (proves && isRowsName(context, name))
      context.report.rowsHeld[context.entityById.at(*numberAfter(name, stored::kRows))->name] = entries;
  };
  visitor.progress = context.progressFrom(0.0, 0.3);
  try {
    context.walk = context.file.salvage(visitor);
  } catch (const StorageError& e) {
    if (e.code() != MDB_CORRUPTED) throw;  // no header left: the pages alone tell
  }
  batch.flush();
  if (context.walk) context.report.pagesNotRead = context.walk->pagesNotRead;
}

// Where the walk met damage or started from a header made from the pages (or none could be had),
// every row that proves itself on a page the trees did not reach and the newest free list does not
// name. Such a page may still hold an older copy of a row: a row found twice with different bytes
// proves nothing and stays out.
void rowsByPages(RecoveryContext& context, RowBatch& batch, PageRows& found) {
  const std::optional<detail::SalvageCounts>& walk = context.walk;
  if (walk && walk->headerRead && walk->pagesLeftOut == 0) return;
  detail::PageScanVisitor scan;
  if (walk) {
    scan.skip = [&walk](std::uint64_t pgno) {
      return pgno >= walk->pagesReached.size() || walk->pagesReached[pgno] || walk->pagesFree[pgno];
    };
  }
  scan.progress = context.progressFrom(0.3, 0.3);
  scan.entry = [&](const detail::ScannedEntry& entry) {
    const auto id = static_cast<std::int64_t>(idOfBytes(entry.key));
    if (id <= 0) return;
    const auto proven = provenRow(id, entry.value, [&context](std::uint32_t mark) {
      const auto it = context.entityOfMark.find(mark);
      return it == context.entityOfMark.end() ? 0u : it->second;
    });
    if (!proven || proven->entity == 0 || batch.taken(proven->entity, id)) return;
    try {
      checkReadable(*context.entityById.at(proven->entity), id, proven->table);
    } catch (const StoreError&) {
      return;
    }
    found.add(proven->entity, id, proven->table);
  };
  context.report.pagesScanned = context.file.scan(scan);
  found.moveInto(batch, context.report);
  batch.flush();
}

// A lost table of trees takes the trees' own counts with it; the counts kept beside the data file
// tell those it lost as long as they are of this very file (its identity, or with its meta tree lost
// the last page its header names) at its newest commit, as its header or (both lost) its newest
// free list names it. Counts of another store at the same commit are not.
void countRowsHeld(RecoveryContext& context) {
  const std::optional<detail::SalvageCounts>& walk = context.walk;
  const auto kept = detail::readRowCounts(context.damaged);
  if (!kept || kept->txn == 0 || kept->txn != (walk ? walk->txn : context.file.newestCommit())) return;
  const bool samePages = walk && walk->headerRead && kept->lastPage == walk->lastPage;
  const bool sameFile = context.identity
                            ? *context.identity == kept->store && (samePages || !walk || !walk->headerRead)
                            : samePages;
  if (!sameFile) return;
  for (const auto& [entity, held] : kept->rows)
    if (context.entityById.count(entity))
      context.report.rowsHeld.try_emplace(context.entityById.at(entity)->name, held);
}

}  // namespace

void takeRows(RecoveryContext& context, StoreModel model) {
  std::unique_ptr<Store> store =
      Store::open(std::move(model), {.directory = context.target, .syncCommits = false});
  RowBatch batch(*store, context.report);
  PageRows fromPages;
  rowsByTrees(context, batch, fromPages);
  rowsByPages(context, batch, fromPages);
  countRowsHeld(context);
}

}  // namespace qv::objectstore::recovery
