/*
 * Takes the id lists found in a damaged store file and puts into the recovered target those
 * entries that its rows cannot supply. takeLists walks the salvaged entries once: entries of
 * ordinary lists go through EntryBatch, which checks them against the target's rows, while
 * relation pairs are only gathered in the context. matchRelations then compares the two gathered
 * sides of each relation and writes them, so it has to run after takeLists, which also leaves it
 * the names of the damaged lists. Both steps look rows up in the target and report the missing
 * ones as lost, so the rows must be in place first.
 */
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/objectstore/recovery/recovery_steps.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/stored_names.h"

namespace qv::objectstore::recovery {
namespace {

namespace stored = detail::stored;

// Bounds both the copied entries waiting in memory and the work of one transaction; the add() that
// brings the queue to 200,000 writes it out.
constexpr std::size_t kBatchEntries = 200'000;

// The entries of the lists the rows do not make, put a batch at a time: those naming a lost row
// where it marks its owner as damaged.
class EntryBatch {
 public:
  EntryBatch(RecoveryContext& context, const RawTarget& target) : context_(context), target_(target) {}
  // Writes nothing: entries still queued are dropped, so the owner has to call flush() after its
  // last add().
  ~EntryBatch() = default;

  void add(std::string list, std::string key, std::uint64_t value, const ListKind& kind) {
    entries_.emplace_back(std::move(list), std::move(key), value, kind);
    if (entries_.size() >= kBatchEntries) flush();
  }

  void flush() {
    RawTxn txn(target_);
    // Remembers absent databases as well, so each name is looked up once per flush and the entries
    // that need an absent one are skipped.
    std::map<std::string, std::optional<MDB_dbi>> opened;
    auto dbiOf = [&](const std::string& name, unsigned flags) {
      auto it = opened.find(name);
      if (it == opened.end()) it = opened.emplace(name, txn.open(name, flags)).first;
      return it->second;
    };
    for (const auto& [list, key, value, kind] : entries_) {
      const auto rowsDbi = dbiOf(stored::name(stored::kRows, kind.valueEntity), stored::kRowsFlags);
      const auto listDbi = dbiOf(list, kind.flags);
      if (!rowsDbi || !listDbi) continue;
      std::uint64_t rowKey = value;
      MDB_val rk{sizeof(rowKey), &rowKey}, rv;
      const int rc = mdb_get(txn.get(), *rowsDbi, &rk, &rv);
      if (rc != 0 && rc != MDB_NOTFOUND) fail(rc, list);
      // Only an entry whose row is missing goes on: it is reported, and with keepLost it is put
      // back so that its list still names the lost id.
      if (rc != MDB_NOTFOUND) continue;
      context_.report.lostRows[context_.entityById.at(kind.valueEntity)->name].insert(
          static_cast<std::int64_t>(value));
      if (!kind.keepLost) continue;
      std::uint64_t listed = value;
      MDB_val k{key.size(), const_cast<char*>(key.data())}, v{sizeof(listed), &listed};
      const int put = mdb_put(txn.get(), *listDbi, &k, &v, MDB_NODUPDATA);
      // MDB_KEYEXIST means the list already holds this very key and id, so meeting the same entry
      // twice does no harm.
      if (put != 0 && put != MDB_KEYEXIST) fail(put, list);
    }
    txn.commit();
    entries_.clear();
  }

 private:
  RecoveryContext& context_;
  const RawTarget& target_;
  std::vector<std::tuple<std::string, std::string, std::uint64_t, ListKind>> entries_;  // list, key, id
};

}  // namespace

void takeLists(RecoveryContext& context, const RawTarget& target) {
  EntryBatch batch(context, target);
  detail::SalvageVisitor visitor;
  visitor.wanted = [&](const std::string& name) { return context.listKind(name).has_value(); };
  visitor.progress = context.progressFrom(0.6, 0.4);
  visitor.entry = [&](const detail::SalvagedEntry& found) {
    const std::string name(found.database);
    const std::uint64_t value = idOfBytes(found.value);
    // Accepts eight-byte ids from 1 to kNoRow - 1, which also leaves out the kNoRow marks that
    // matchRelations writes.
    if (found.value.size() != sizeof(std::uint64_t) || value == 0 || value >= kNoRow) return;
    const ListKind kind = *context.listKind(name);
    // Counted before the row is looked up and before a relation's key is checked, so the id of a
    // lost row still raises the highest one.
    context.highestListed[kind.valueEntity] = std::max(context.highestListed[kind.valueEntity], value);
    if (!kind.relation) {
      batch.add(name, std::string(reinterpret_cast<const char*>(found.key.data()), found.key.size()), value,
                kind);
      return;
    }
    const std::uint64_t key = idOfBytes(found.key);
    if (found.key.size() != sizeof(std::uint64_t) || key == 0 || key >= kNoRow) return;
    const bool forward = name.starts_with(stored::kForward);
    const std::uint32_t relation = *numberAfter(name, forward ? stored::kForward : stored::kBackward);
    const auto& ends = context.relationEnds.at(relation);
    const std::uint32_t keyEntity = forward ? ends.first : ends.second;
    context.highestListed[keyEntity] = std::max(context.highestListed[keyEntity], key);
    RelationSides& side = context.sides[relation];
    if (forward) {
      side.forward.emplace(key, value);
      side.sources.insert(key);
    } else {
      // Both sets hold (source, target), so a backward entry is turned round: key 7 with value 3
      // becomes (3, 7), the same pair that forward key 3 with value 7 gives.
      side.backward.emplace(value, key);
      side.targets.insert(key);
    }
  };
  visitor.leftOut = [&context](const std::string& name) { context.damagedLists.insert(name); };
  if (context.walk) context.file.salvage(visitor);
  // Writes the last batch, which never reached kBatchEntries.
  batch.flush();
}

// A relation's sides are made from no row, but each tells the other: a side lost in part is made
// again from the other. A pair only one side lists while the other is whole is damage, and where
// both were lost in part, a row that neither lists anything under may have lost its pairs. Such a
// row is listed with an id no row takes, on both sides (so that they still list each other back):
// its owner reads as damaged, never as whole with fewer members.
void matchRelations(RecoveryContext& context, const RawTarget& target) {
  RawTxn txn(target);
  for (const auto& [relation, ends] : context.relationEnds) {
    const std::string forward = stored::name(stored::kForward, relation),
                      backward = stored::name(stored::kBackward, relation);
    const auto sourceRows = txn.open(stored::name(stored::kRows, ends.first), stored::kRowsFlags);
    const auto targetRows = txn.open(stored::name(stored::kRows, ends.second), stored::kRowsFlags);
    const auto forwardDbi = txn.open(forward, stored::kIdListFlags);
    const auto backwardDbi = txn.open(backward, stored::kIdListFlags);
    if (!sourceRows || !targetRows || !forwardDbi || !backwardDbi) continue;
    // A side can prove a pair absent only if the walk ran and left nothing of that side out;
    // without a walk neither side counts as whole.
    const bool tableWhole = context.walk && !context.damagedLists.count("");
    const bool forwardWhole = tableWhole && !context.damagedLists.count(forward);
    const bool backwardWhole = tableWhole && !context.damagedLists.count(backward);
    const RelationSides& side = context.sides[relation];
    // Writes the pair in both directions, so neither list can name a row that does not list it
    // back.
    auto putPair = [&](std::uint64_t from, std::uint64_t to) {
      for (const auto& [dbi, key, value] :
           {std::tuple{*forwardDbi, from, to}, std::tuple{*backwardDbi, to, from}}) {
        MDB_val k{sizeof(key), const_cast<std::uint64_t*>(&key)},
            v{sizeof(value), const_cast<std::uint64_t*>(&value)};
        const int put = mdb_put(txn.get(), dbi, &k, &v, MDB_NODUPDATA);
        if (put != 0 && put != MDB_KEYEXIST) fail(put, forward);
      }
    };
    auto noteLost = [&](MDB_dbi rows, std::uint32_t entity, std::uint64_t id) {
      MDB_val k{sizeof(id), &id}, v;
      const int rc = mdb_get(txn.get(), rows, &k, &v);
      if (rc != 0 && rc != MDB_NOTFOUND) fail(rc, forward);
      if (rc == MDB_NOTFOUND)
        context.report.lostRows[context.entityById.at(entity)->name].insert(static_cast<std::int64_t>(id));
    };
    std::set<std::pair<std::uint64_t, std::uint64_t>> pairs = side.forward;
    pairs.insert(side.backward.begin(), side.backward.end());
    for (const auto& [from, to] : pairs) {
      const bool agreed = side.forward.count({from, to}) && side.backward.count({from, to});
      // If only forward holds (3, 7) and backward is whole, the pair is not restored: 3 is listed
      // with kNoRow and so is 7, each in both directions. If backward was damaged, its silence
      // proves nothing and (3, 7) is put back on both sides.
      if (!agreed && (side.forward.count({from, to}) ? backwardWhole : forwardWhole)) {
        putPair(from, kNoRow);
        putPair(kNoRow, to);
        continue;
      }
      noteLost(*sourceRows, ends.first, from);
      noteLost(*targetRows, ends.second, to);
      // Put even when noteLost finds an end missing, so the surviving row keeps naming the lost
      // one.
      putPair(from, to);
    }
    // One whole side is enough to restore the other, so a row without pairs is then taken to have
    // none.
    if (forwardWhole || backwardWhole) continue;
    for (const auto& [rows, listed, isSource] :
         {std::tuple{*sourceRows, &side.sources, true}, std::tuple{*targetRows, &side.targets, false}}) {
      const detail::Cursor cursor(txn.get(), rows);
      MDB_val k, v;
      // The ids are copied out before any write, because the pointers LMDB returns hold only until
      // the next update in the transaction.
      std::vector<std::uint64_t> unlisted;
      for (int rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_FIRST); rc == 0;
           rc = mdb_cursor_get(cursor.get(), &k, &v, MDB_NEXT)) {
        const std::uint64_t id = idOfBytes({static_cast<const std::uint8_t*>(k.mv_data), k.mv_size});
        if (k.mv_size == sizeof(std::uint64_t) && !listed->count(id)) unlisted.push_back(id);
      }
      for (const std::uint64_t id : unlisted) isSource ? putPair(id, kNoRow) : putPair(kNoRow, id);
    }
  }
  txn.commit();
}

}  // namespace qv::objectstore::recovery
