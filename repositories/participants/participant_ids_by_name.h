#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objectstore/query.h"
#include "repositories/frame/row_by_row_read.h"
#include "store/schema/query_properties.h"

namespace qv {

// The ids of a user's participant rows (Model: players or teams, Q its query properties) that a
// condition selects, by name as the store's query orders them (case ignored, sortFlags bit 0
// descending, equal names by id). A row that cannot be read (its stored data damaged, as
// isStoredDataDamage tells) is left out of every answer, so that it costs only itself and a page's
// offset and the count agree: such a row stops the store's query, and then each of the user's rows
// is tried on its own, one that cannot be read logged as "<what> (id n) could not be read and is
// left out" and counted in `unreadable`. Which condition such a row would pass cannot be told, so
// all of the user's unreadable rows are counted, whatever the condition. Any other failure reaches
// the caller. Runs in the caller's transaction.
template <class Model, class Q>
class ParticipantIdsByName {
 public:
  ParticipantIdsByName(objectstore::Store& store, std::int64_t userId,
                       objectstore::Condition<Model> condition, int sortFlags, std::string_view what)
      : store_(store),
        userId_(userId),
        condition_(std::move(condition)),
        sortFlags_(sortFlags),
        what_(what) {}

  // The store's query: the user's rows the condition selects, in name order.
  objectstore::QueryBuilder<Model> query(objectstore::Condition<Model> condition) const {
    auto builder = store_.box<Model>().query(std::move(condition));
    builder.order(Q::name(), sortFlags_);
    builder.link(Q::user(), UserModelQuery::id().equals(userId_));
    return builder;
  }

  // From `offset`, at most `limit` of them (0: no limit), paged by the store's query, which reads
  // every row it orders.
  std::vector<std::int64_t> page(std::int64_t offset, std::int64_t limit, std::int64_t& unreadable) const {
    return queryPastDamage(
        store_,
        [&] {
          auto builder = query(condition_);
          builder.offset(static_cast<std::uint64_t>(std::max<std::int64_t>(offset, 0)))
              .limit(static_cast<std::uint64_t>(std::max<std::int64_t>(limit, 0)));
          return builder.build().findOrderedIds();
        },
        [&] { return slice(inOrderRowByRow(unreadable), offset, limit); });
  }

  // All of them.
  std::vector<std::int64_t> all(std::int64_t& unreadable) const { return page(0, 0, unreadable); }

  // All of them in ascending id: each row is read for its check, since the index of the user link
  // alone lists a row that cannot be read.
  std::vector<std::int64_t> selected(std::int64_t& unreadable) const {
    return queryPastDamage(
        store_, [&] { return query(condition_).build().findIds(); },
        [&] { return selectedRowByRow(unreadable); });
  }
  std::vector<std::int64_t> selected() const {
    std::int64_t unreadable = 0;
    return selected(unreadable);
  }

  static std::vector<std::int64_t> slice(const std::vector<std::int64_t>& ids, std::int64_t offset,
                                         std::int64_t limit) {
    const auto begin = std::min(ids.size(), static_cast<std::size_t>(std::max<std::int64_t>(offset, 0)));
    const auto end = limit <= 0 ? ids.size() : std::min(ids.size(), begin + static_cast<std::size_t>(limit));
    return {ids.begin() + static_cast<std::ptrdiff_t>(begin), ids.begin() + static_cast<std::ptrdiff_t>(end)};
  }

 private:
  std::vector<std::int64_t> selectedRowByRow(std::int64_t& unreadable) const {
    return idsSelectedRowByRow(
        store_, store_.box<Model>().entityId(), Q::user().property().id.id, userId_, what_, unreadable,
        [&](std::int64_t id) { return !query(condition_ & Q::id().equals(id)).build().findIds().empty(); });
  }

  std::vector<std::int64_t> inOrderRowByRow(std::int64_t& unreadable) const {
    // A user's names differ, letter case ignored, so the id (in the date's place) breaks no tie.
    const auto selected = selectedRowByRow(unreadable);
    return idsInNameOrder(store_, store_.box<Model>().entityId(), Q::name().slot(), Q::id().slot(), selected,
                          sortFlags_, what_, unreadable);
  }

  objectstore::Store& store_;
  std::int64_t userId_;
  objectstore::Condition<Model> condition_;
  int sortFlags_;
  std::string_view what_;
};

}  // namespace qv
