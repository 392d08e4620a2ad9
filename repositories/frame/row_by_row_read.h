#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/logging/app_logger.h"
#include "platform/objectstore/store.h"
#include "platform/objectstore/table_reader.h"
#include "platform/objectstore/text_fold.h"
#include "repositories/frame/stored_damage.h"

namespace qv {

// Lets a transaction read on after a read failed on damaged stored data: a read transaction starts
// afresh, as LMDB may fail every later read of one that met a damaged page; a write transaction,
// whose damage was found in the row's bytes, reads on as it is.
inline void readOnAfterDamage(objectstore::Store& store) {
  if (!store.inWriteTransaction()) store.renewReadTransaction();
}

// Answers with read(); when that fails on damaged stored data (isStoredDataDamage), the
// transaction reads on (readOnAfterDamage) and onDamage(damage) answers instead, given the failure.
// Any other failure (a closed store, a failing disk) reaches the caller: it says nothing of the row.
template <class Read, class OnDamage>
auto readPastDamage(objectstore::Store& store, Read&& read, OnDamage&& onDamage) -> decltype(read()) {
  std::exception_ptr damage;
  try {
    return read();
  } catch (const std::exception& e) {
    if (!isStoredDataDamage(e)) throw;
    damage = std::current_exception();
  }
  readOnAfterDamage(store);
  return onDamage(damage);
}

// Reads stored rows one at a time, so that a damaged row costs only itself: read(id) is called for
// each id in order, and one that fails on damaged stored data (isStoredDataDamage) is logged as
// "<what> (id n) could not be read and is left out". Any other failure (a closed store, a failing
// disk) reaches the caller: it says nothing of the row. Returns how many could not be read.
template <class Read>
std::int64_t readRowByRow(objectstore::Store& store, const std::vector<std::int64_t>& ids,
                          std::string_view what, Read&& read) {
  std::int64_t unreadable = 0;
  for (std::int64_t id : ids) {
    readPastDamage(
        store, [&] { read(id); },
        [&](const std::exception_ptr& damage) {
          ++unreadable;
          appLogger().error(
              std::string(what) + " (id " + std::to_string(id) + ") could not be read and is left out",
              damage);
        });
  }
  return unreadable;
}

// Answers with the store's query, query(); when that stops at damaged stored data
// (isStoredDataDamage), the transaction reads on and rowByRow() answers instead, reading each row on its
// own (readRowByRow) so that the damage costs only its own row. Any other failure of the query (a
// closed store, a failing disk) reaches the caller: it says nothing of the rows.
template <class Query, class RowByRow>
auto queryPastDamage(objectstore::Store& store, Query&& query, RowByRow&& rowByRow) -> decltype(query()) {
  return readPastDamage(store, std::forward<Query>(query),
                        [&](const std::exception_ptr&) { return rowByRow(); });
}

// Of the rows of `entityId` whose to-one link `linkPropertyId` names `ownerId` (a user's rows, by the
// store's index of the link), the ids, in the index's order, of those selects(id) holds for, each row
// tried on its own: for when the store's query over them stopped at a damaged row. Those that cannot
// be read are counted in `unreadable`.
template <class Selects>
std::vector<std::int64_t> idsSelectedRowByRow(objectstore::Store& store, std::uint32_t entityId,
                                              std::uint32_t linkPropertyId, std::int64_t ownerId,
                                              std::string_view what, std::int64_t& unreadable,
                                              Selects&& selects) {
  std::vector<std::int64_t> selected;
  unreadable +=
      readRowByRow(store, store.backlinkIds(entityId, linkPropertyId, ownerId), what, [&](std::int64_t id) {
        if (selects(id)) selected.push_back(id);
      });
  return selected;
}

// The candidates in the order of their stored date at `dateSlot` (sortFlags bit 0: descending;
// equal dates by ascending id), from `offset`, at most `limit` of them (0: no limit), each date read
// on its own: for when the store's ordered query stopped at a damaged row. Those that cannot be
// read are counted in `unreadable`; those that are gone are skipped.
inline std::vector<std::int64_t> idsInDateOrder(objectstore::Store& store, std::uint32_t entityId,
                                                int dateSlot, const std::vector<std::int64_t>& candidates,
                                                int sortFlags, std::int64_t offset, std::int64_t limit,
                                                std::string_view what, std::int64_t& unreadable) {
  std::vector<std::pair<std::int64_t, std::int64_t>> dated;  // date, id
  unreadable += readRowByRow(store, candidates, what, [&](std::int64_t id) {
    if (auto date = store.storedInt64(entityId, id, dateSlot)) dated.emplace_back(*date, id);
  });
  const bool descending = (sortFlags & 1) != 0;
  std::sort(dated.begin(), dated.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return descending ? a.first > b.first : a.first < b.first;
    return a.second < b.second;
  });
  const auto begin =
      std::min<std::size_t>(dated.size(), static_cast<std::size_t>(std::max<std::int64_t>(offset, 0)));
  const auto end =
      limit <= 0 ? dated.size() : std::min(dated.size(), begin + static_cast<std::size_t>(limit));
  std::vector<std::int64_t> ids;
  for (std::size_t i = begin; i < end; ++i) ids.push_back(dated[i].second);
  return ids;
}

// The candidates in the order of their stored text at `nameSlot` (letter case ignored; sortFlags bit
// 0: descending), equal names by their stored date at `dateSlot`, ascending, then by ascending id, as
// the store's query orders them: for when that query stopped at a damaged row. Each row is read on
// its own; those that cannot be read are counted in `unreadable`, those that are gone are skipped.
inline std::vector<std::int64_t> idsInNameOrder(objectstore::Store& store, std::uint32_t entityId,
                                                int nameSlot, int dateSlot,
                                                const std::vector<std::int64_t>& candidates, int sortFlags,
                                                std::string_view what, std::int64_t& unreadable) {
  struct Keyed {
    std::string name;
    std::int64_t date = 0;
    std::int64_t id = 0;
  };
  std::vector<Keyed> keyed;
  unreadable += readRowByRow(store, candidates, what, [&](std::int64_t id) {
    const auto bytes = store.getRaw(entityId, id);
    if (!bytes) return;
    const objectstore::TableReader row(*bytes);
    keyed.push_back({objectstore::foldCase(row.stringView(nameSlot).value_or(std::string_view())),
                     row.readOptionalInt64(dateSlot).value_or(0), id});
  });
  const bool descending = (sortFlags & 1) != 0;
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.name != b.name) return descending ? a.name > b.name : a.name < b.name;
    if (a.date != b.date) return a.date < b.date;
    return a.id < b.id;
  });
  std::vector<std::int64_t> ids;
  ids.reserve(keyed.size());
  for (const Keyed& k : keyed) ids.push_back(k.id);
  return ids;
}

}  // namespace qv
