#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/objectstore/box.h"
#include "platform/objectstore/condition.h"
#include "platform/objectstore/query_plan.h"
#include "platform/objectstore/query_property.h"

namespace qv::objectstore {

// Order flags; the values match the stored order flags callers pass through (0 ascending).
namespace OrderFlags {
inline constexpr int descending = 1;
inline constexpr int caseSensitive = 2;
}  // namespace OrderFlags

template <class T>
class Query;

// Builds a query on entity T: a root condition, links along to-one properties or standalone
// relations (a row matches when a linked object satisfies the link's condition), backlinks from
// another entity's to-one property (a row matches when some source row points at it and satisfies
// the condition, if any), orders, offset and limit. Orders break ties by ascending id; text orders
// ignore case unless OrderFlags::caseSensitive. A plain value used by one thread.
template <class T>
class QueryBuilder {
 public:
  QueryBuilder(Box<T>& box, Condition<T> condition) : box_(&box) {
    plan_.entityId = box.entityId();
    plan_.condition = condition.node();
  }

  template <class U>
  QueryBuilder& link(const ToOneQueryProperty<T, U>& property, Condition<U> condition = {}) {
    return addLink(detail::QueryLink::Kind::toOne, property.property().id.id, targetEntity<U>(),
                   condition.node());
  }
  template <class U>
  QueryBuilder& link(const ToManyQueryProperty<T, U>& relation, Condition<U> condition = {}) {
    return addLink(detail::QueryLink::Kind::toMany, relation.relation().id.id, targetEntity<U>(),
                   condition.node());
  }
  template <class S>
  QueryBuilder& backlink(const ToOneQueryProperty<S, T>& sourceProperty, Condition<S> condition = {}) {
    return addLink(detail::QueryLink::Kind::backlink, sourceProperty.property().id.id,
                   sourceProperty.entityId(), condition.node());
  }

  QueryBuilder& order(const QueryProperty<T>& property, int flags = 0) {
    plan_.orders.push_back({property.slot(), property.property().type, flags});
    return *this;
  }
  QueryBuilder& offset(std::uint64_t n) {
    plan_.offset = n;
    return *this;
  }
  QueryBuilder& limit(std::uint64_t n) {
    plan_.limit = n;
    return *this;
  }

  Query<T> build() const { return Query<T>(*box_, plan_); }

 private:
  template <class U>
  std::uint32_t targetEntity() const {
    return box_->store().template box<U>().entityId();
  }
  QueryBuilder& addLink(detail::QueryLink::Kind kind, std::uint32_t id, std::uint32_t entityId,
                        detail::ConditionPtr condition) {
    auto sub = std::make_shared<detail::QueryPlan>();
    sub->entityId = entityId;
    sub->condition = std::move(condition);
    plan_.links.push_back({kind, id, std::move(sub)});
    return *this;
  }

  Box<T>* box_;
  detail::QueryPlan plan_;
};

// A built query. Runs in the calling thread's transaction, or in a read transaction of its own.
// find: the rows in order (ascending id without an order), offset and limit applied, decoding only
// the rows returned. findIds: the ids of all matching rows in ascending id (orders, offset and limit
// do not apply). count: the number of matching rows (offset and limit do not apply).
// close() frees it; any use after close raises StateError. The destructor closes it.
template <class T>
class Query {
 public:
  Query(Box<T>& box, detail::QueryPlan plan) : box_(&box), plan_(std::move(plan)) {}
  Query(Query&&) noexcept = default;
  Query& operator=(Query&&) noexcept = default;
  ~Query() { close(); }

  Query& offset(std::uint64_t n) {
    checkOpen();
    plan_.offset = n;
    return *this;
  }
  Query& limit(std::uint64_t n) {
    checkOpen();
    plan_.limit = n;
    return *this;
  }

  std::vector<T> find() {
    checkOpen();
    return findWith(plan_);
  }

  std::optional<T> findFirst() {
    checkOpen();
    detail::QueryPlan first = plan_;
    first.limit = 1;
    auto rows = findWith(first);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
  }

  std::vector<std::int64_t> findIds() {
    checkOpen();
    Store& store = box_->store();
    return store.runInTransaction(TxMode::read, [&] { return store.queryIds(plan_, false); });
  }

  // The ids of the rows find() would return, in its order with offset and limit applied.
  std::vector<std::int64_t> findOrderedIds() {
    checkOpen();
    Store& store = box_->store();
    return store.runInTransaction(TxMode::read, [&] { return store.queryIds(plan_, true); });
  }

  std::size_t count() {
    checkOpen();
    Store& store = box_->store();
    return store.runInTransaction(TxMode::read, [&] { return store.queryCount(plan_); });
  }

  void close() { closed_ = true; }
  bool isClosed() const { return closed_; }

 private:
  void checkOpen() const {
    if (closed_) throw StateError("Query already closed");
  }

  std::vector<T> findWith(const detail::QueryPlan& plan) {
    Store& store = box_->store();
    const auto& binding = box_->binding();
    return store.runInTransaction(TxMode::read, [&] {
      std::vector<T> out;
      if (plan.orders.empty()) {
        std::uint64_t skipped = 0;
        store.queryVisit(plan, [&](std::int64_t, std::span<const std::uint8_t> bytes) {
          if (skipped < plan.offset) {
            ++skipped;
            return true;
          }
          out.push_back(binding.readObject(store, bytes));
          return plan.limit == 0 || out.size() < plan.limit;
        });
      } else {
        for (std::int64_t id : store.queryIds(plan, true)) {
          if (auto bytes = store.getRaw(plan.entityId, id)) out.push_back(binding.readObject(store, *bytes));
        }
      }
      return out;
    });
  }

  Box<T>* box_;
  detail::QueryPlan plan_;
  bool closed_ = false;
};

}  // namespace qv::objectstore
