// The query engine of Store: runs a typeless QueryPlan over raw stored tables.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <variant>

#include "platform/objectstore/store.h"
#include "platform/objectstore/store_internal.h"
#include "platform/objectstore/table_reader.h"
#include "platform/objectstore/text_fold.h"

namespace qv::objectstore {
namespace {

using detail::ConditionNode;
using detail::QueryLink;
using detail::QueryPlan;
using detail::StringOp;
using IdList = std::vector<std::int64_t>;  // ascending, unique

bool compareText(StringOp op, std::string_view subject, std::string_view value) {
  switch (op) {
    case StringOp::equal:
      return subject == value;
    case StringOp::notEqual:
      return subject != value;
    case StringOp::greater:
      return subject > value;
    case StringOp::greaterOrEqual:
      return subject >= value;
    case StringOp::less:
      return subject < value;
    case StringOp::lessOrEqual:
      return subject <= value;
    case StringOp::contains:
      return subject.find(value) != std::string_view::npos;
    case StringOp::startsWith:
      return subject.substr(0, value.size()) == value;
    case StringOp::endsWith:
      return subject.size() >= value.size() && subject.substr(subject.size() - value.size()) == value;
  }
  return false;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether the ASCII text, folded, holds `folded` at `at`.
bool foldedAt(std::string_view ascii, std::size_t at, std::string_view folded) {
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (lowerAscii(ascii[at + i]) != folded[i]) return false;
  }
  return true;
}

// The ASCII text, folded, against `folded` as std::string_view compares bytes.
int compareFolded(std::string_view ascii, std::string_view folded) {
  const std::size_t n = std::min(ascii.size(), folded.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(lowerAscii(ascii[i]));
    const auto b = static_cast<unsigned char>(folded[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return ascii.size() < folded.size() ? -1 : (ascii.size() > folded.size() ? 1 : 0);
}

// compareText on the folded ASCII text, folded as it is read instead of into a copy (the
// default folding of ASCII is its lower case).
bool compareAsciiFolded(StringOp op, std::string_view ascii, std::string_view value) {
  switch (op) {
    case StringOp::equal:
      return ascii.size() == value.size() && foldedAt(ascii, 0, value);
    case StringOp::notEqual:
      return ascii.size() != value.size() || !foldedAt(ascii, 0, value);
    case StringOp::greater:
      return compareFolded(ascii, value) > 0;
    case StringOp::greaterOrEqual:
      return compareFolded(ascii, value) >= 0;
    case StringOp::less:
      return compareFolded(ascii, value) < 0;
    case StringOp::lessOrEqual:
      return compareFolded(ascii, value) <= 0;
    case StringOp::contains:
      if (value.size() > ascii.size()) return false;
      for (std::size_t at = 0; at + value.size() <= ascii.size(); ++at) {
        if (foldedAt(ascii, at, value)) return true;
      }
      return false;
    case StringOp::startsWith:
      return value.size() <= ascii.size() && foldedAt(ascii, 0, value);
    case StringOp::endsWith:
      return value.size() <= ascii.size() && foldedAt(ascii, ascii.size() - value.size(), value);
  }
  return false;
}

// An absent field (null, or written before the property existed) matches no condition.
bool evaluate(const ConditionNode& node, const TableReader& row, std::string& scratch) {
  switch (node.kind) {
    case ConditionNode::Kind::string: {
      auto text = row.stringView(node.slot);
      if (!text) return false;
      if (node.caseSensitive) return compareText(node.op, *text, node.value);
      if (isAscii(*text)) return compareAsciiFolded(node.op, *text, node.value);
      foldCaseInto(*text, scratch);
      return compareText(node.op, scratch, node.value);
    }
    case ConditionNode::Kind::intEqual: {
      auto v = row.readOptionalInt64(node.slot);
      return v && *v == node.intValue;
    }
    case ConditionNode::Kind::intIn: {
      auto v = row.readOptionalInt64(node.slot);
      return v && std::binary_search(node.intValues.begin(), node.intValues.end(), *v);
    }
    case ConditionNode::Kind::all:
      for (const auto& c : node.children) {
        if (!evaluate(*c, row, scratch)) return false;
      }
      return true;
    case ConditionNode::Kind::any:
      for (const auto& c : node.children) {
        if (evaluate(*c, row, scratch)) return true;
      }
      return false;
  }
  return false;
}

IdList intersect(const IdList& a, const IdList& b) {
  IdList out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

void normalize(IdList& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Ids the condition restricts the query to, when it is (or all-of holds) a condition on the id.
std::optional<IdList> idCandidates(const ConditionNode* node) {
  if (!node) return std::nullopt;
  if (node->slot == 0 && node->kind == ConditionNode::Kind::intEqual) return IdList{node->intValue};
  if (node->slot == 0 && node->kind == ConditionNode::Kind::intIn) return node->intValues;
  if (node->kind == ConditionNode::Kind::all) {
    std::optional<IdList> result;
    for (const auto& c : node->children) {
      if (auto ids = idCandidates(c.get())) result = result ? intersect(*result, *ids) : *ids;
    }
    return result;
  }
  return std::nullopt;
}

// Runs plans over the store's rows; scan(entityId, each) walks every row of an entity, calling
// each(id, table) until it returns false, without a call through std::function per row.
template <class Scan>
class Engine {
 public:
  Engine(Store& store, Scan scan) : store_(store), scan_(std::move(scan)) {}

  // fn(id, table) -> bool, called for the matching rows in ascending id until it returns false.
  template <class Fn>
  void visit(const QueryPlan& plan, Fn&& fn) {
    std::optional<IdList> candidates = idCandidates(plan.condition.get());
    // Links to objects named by id become checks of the row's own field when one of the store's
    // indexes gives the candidates.
    std::vector<std::optional<SlotLink>> slotLinks;
    for (const auto& link : plan.links) slotLinks.push_back(slotLink(link));
    std::vector<SlotLink> checked;
    std::vector<bool> asCheck(plan.links.size(), false);
    if (!candidates) {
      std::vector<detail::IndexEquality> equal;
      collectEqualities(plan.condition.get(), equal);
      for (const auto& link : slotLinks) {
        if (link && link->targets.size() == 1)
          equal.push_back({link->slot, false, link->targets.front(), {}});
      }
      if (!equal.empty()) {
        if (auto ids = store_.indexedIds(plan.entityId, equal)) {
          candidates = std::move(*ids);
          for (std::size_t i = 0; i < slotLinks.size(); ++i) {
            if (!slotLinks[i]) continue;
            checked.push_back(std::move(*slotLinks[i]));
            asCheck[i] = true;
          }
        }
      }
    }
    for (std::size_t i = 0; i < plan.links.size(); ++i) {
      if (asCheck[i]) continue;
      IdList ids = slotLinks[i] ? sourcesOf(plan, plan.links[i], slotLinks[i]->targets)
                                : linkCandidates(plan, plan.links[i]);
      candidates = candidates ? intersect(*candidates, ids) : std::move(ids);
    }
    const ConditionNode* condition = plan.condition.get();
    auto check = [&](std::int64_t id, std::span<const std::uint8_t> bytes) {
      if (condition || !checked.empty()) {
        TableReader row(bytes);
        if (condition && !evaluate(*condition, row, scratch_)) return true;
        for (const auto& link : checked) {
          const auto value = row.readOptionalInt64(link.slot);
          if (!value || !std::binary_search(link.targets.begin(), link.targets.end(), *value)) return true;
        }
      }
      return fn(id, bytes);
    };
    if (candidates) {
      for (std::int64_t id : *candidates) {
        auto bytes = store_.getRaw(plan.entityId, id);
        if (bytes && !check(id, *bytes)) return;
      }
    } else {
      scan_(plan.entityId, check);
    }
  }

  // The count of a query whose only part is a link to one object by id, from the link's index.
  std::optional<std::size_t> countByLink(const QueryPlan& plan) {
    if (plan.condition || plan.links.size() != 1) return std::nullopt;
    const auto link = slotLink(plan.links.front());
    if (!link || link->targets.size() > 1) return std::nullopt;
    if (link->targets.empty()) return 0;
    return store_.backlinkCount(plan.entityId, plan.links.front().propertyOrRelationId,
                                link->targets.front());
  }

  IdList ids(const QueryPlan& plan) {
    IdList out;
    visit(plan, [&](std::int64_t id, std::span<const std::uint8_t>) {
      out.push_back(id);
      return true;
    });
    return out;
  }

  IdList ordered(const QueryPlan& plan) {
    if (auto ids = orderedByIndex(plan)) return std::move(*ids);
    if (plan.orders.empty()) {
      IdList out;
      std::uint64_t skipped = 0;
      visit(plan, [&](std::int64_t id, std::span<const std::uint8_t>) {
        if (skipped < plan.offset) {
          ++skipped;
          return true;
        }
        out.push_back(id);
        return plan.limit == 0 || out.size() < plan.limit;
      });
      return out;
    }
    using Key = std::variant<std::int64_t, double, std::string>;
    // The keys of all rows in one flat list (n per row), not a list per row: one allocation per
    // query instead of one per matching row.
    const std::size_t n = plan.orders.size();
    std::vector<Key> keys;
    std::vector<std::int64_t> rowIds;
    visit(plan, [&](std::int64_t id, std::span<const std::uint8_t> bytes) {
      TableReader row(bytes);
      for (const auto& order : plan.orders) keys.push_back(keyOf(row, order));
      rowIds.push_back(id);
      return true;
    });
    std::vector<std::size_t> rows(rowIds.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    auto less = [&](std::size_t a, std::size_t b) {
      for (std::size_t i = 0; i < n; ++i) {
        const Key& ka = keys[a * n + i];
        const Key& kb = keys[b * n + i];
        if (ka == kb) continue;
        const bool lower = ka < kb;
        return (plan.orders[i].flags & 1) ? !lower : lower;
      }
      return rowIds[a] < rowIds[b];  // ties by ascending id, so paging never skips or repeats a row
    };
    const std::size_t begin = std::min<std::size_t>(rows.size(), plan.offset);
    const std::size_t end =
        plan.limit == 0 ? rows.size() : std::min<std::size_t>(rows.size(), begin + plan.limit);
    std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(end), rows.end(), less);
    IdList out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) out.push_back(rowIds[rows[i]]);
    return out;
  }

 private:
  std::variant<std::int64_t, double, std::string> keyOf(const TableReader& row,
                                                        const detail::QueryOrder& order) {
    switch (order.type) {
      case PropertyType::string: {
        auto text = row.stringView(order.slot).value_or(std::string_view());
        if (order.flags & 2) return std::string(text);
        return foldCase(text);
      }
      case PropertyType::float64:
        return row.readFloat64(order.slot);
      case PropertyType::boolean:
        return static_cast<std::int64_t>(row.readBool(order.slot));
      default:
        return row.readInt64(order.slot);
    }
  }

  // A to-one link whose condition only names target ids: the row's field (at slot) must hold one of
  // the targets, those of the named ids that exist.
  struct SlotLink {
    int slot = 0;
    IdList targets;
  };
  std::optional<SlotLink> slotLink(const QueryLink& link) {
    const QueryPlan& sub = *link.sub;
    if (link.kind != QueryLink::Kind::toOne || !sub.links.empty() || !sub.condition ||
        sub.condition->slot != 0)
      return std::nullopt;
    if (sub.condition->kind != ConditionNode::Kind::intEqual &&
        sub.condition->kind != ConditionNode::Kind::intIn)
      return std::nullopt;
    return SlotLink{static_cast<int>(link.propertyOrRelationId) - 1, ids(sub)};
  }

  IdList sourcesOf(const QueryPlan& plan, const QueryLink& link, const IdList& targets) {
    IdList out;
    for (std::int64_t target : targets) {
      IdList sources = store_.backlinkIds(plan.entityId, link.propertyOrRelationId, target);
      out.insert(out.end(), sources.begin(), sources.end());
    }
    normalize(out);
    return out;
  }

  // Equalities the whole condition requires: the node itself or the members of an all-of group.
  static void collectEqualities(const ConditionNode* node, std::vector<detail::IndexEquality>& out) {
    if (!node) return;
    if (node->kind == ConditionNode::Kind::all) {
      for (const auto& c : node->children) {
        if (c->kind != ConditionNode::Kind::all && c->kind != ConditionNode::Kind::any)
          collectEqualities(c.get(), out);
      }
    } else if (node->kind == ConditionNode::Kind::intEqual && node->slot != 0) {
      out.push_back({node->slot, false, node->intValue, {}});
    } else if (node->kind == ConditionNode::Kind::string && node->op == StringOp::equal) {
      out.push_back({node->slot, true, 0, node->caseSensitive ? foldCase(node->value) : node->value});
    }
  }

  // A page in the order of one integer property, when the query only links to one object by id
  // and the store keeps an index of that link then the ordered property: no row is read.
  std::optional<IdList> orderedByIndex(const QueryPlan& plan) {
    if (plan.condition || plan.links.empty() || plan.orders.size() != 1) return std::nullopt;
    const auto& order = plan.orders.front();
    if (order.type != PropertyType::int64 && order.type != PropertyType::date) return std::nullopt;
    std::vector<detail::IndexEquality> equal;
    for (const auto& link : plan.links) {
      auto slot = slotLink(link);
      if (!slot || slot->targets.size() > 1) return std::nullopt;
      if (slot->targets.empty()) return IdList{};
      equal.push_back({slot->slot, false, slot->targets.front(), {}});
    }
    return store_.indexOrderedIds(plan.entityId, equal, order.slot, (order.flags & 1) != 0, plan.offset,
                                  plan.limit);
  }

  IdList linkCandidates(const QueryPlan& plan, const QueryLink& link) {
    const QueryPlan& sub = *link.sub;
    IdList out;
    switch (link.kind) {
      case QueryLink::Kind::toOne:
        for (std::int64_t target : ids(sub)) {
          IdList sources = store_.backlinkIds(plan.entityId, link.propertyOrRelationId, target);
          out.insert(out.end(), sources.begin(), sources.end());
        }
        break;
      case QueryLink::Kind::toMany:
        for (std::int64_t target : ids(sub)) {
          IdList sources = store_.relationSources(link.propertyOrRelationId, target);
          out.insert(out.end(), sources.begin(), sources.end());
        }
        break;
      case QueryLink::Kind::backlink: {
        const int slot = static_cast<int>(link.propertyOrRelationId) - 1;
        if (!sub.condition && sub.links.empty())
          return store_.backlinkTargets(sub.entityId, link.propertyOrRelationId);
        visit(sub, [&](std::int64_t, std::span<const std::uint8_t> bytes) {
          const std::int64_t target = TableReader(bytes).readInt64(slot);
          if (target > 0) out.push_back(target);
          return true;
        });
        break;
      }
    }
    normalize(out);
    return out;
  }

  Store& store_;
  Scan scan_;
  std::string scratch_;
};

// The engine's scan over the store's own rows (`impl` is the store's opened model).
template <class Impl>
auto rowScan(Store* store, const Impl& impl) {
  return [store, &impl](std::uint32_t entityId, auto&& each) {
    detail::forEachRow(detail::currentTxn(store).txn, impl.entity(entityId), each);
  };
}

}  // namespace

std::vector<std::int64_t> Store::queryIds(const detail::QueryPlan& plan, bool ordered) {
  Engine engine(*this, rowScan(this, *impl_));
  return ordered ? engine.ordered(plan) : engine.ids(plan);
}

std::size_t Store::queryCount(const detail::QueryPlan& plan) {
  // Nothing to check per row: the table's entry count answers without reading any row.
  if (!plan.condition && plan.links.empty()) return countRaw(plan.entityId);
  Engine engine(*this, rowScan(this, *impl_));
  if (auto n = engine.countByLink(plan)) return *n;
  std::size_t n = 0;
  engine.visit(plan, [&](std::int64_t, std::span<const std::uint8_t>) {
    ++n;
    return true;
  });
  return n;
}

void Store::queryVisit(const detail::QueryPlan& plan,
                       const std::function<bool(std::int64_t, std::span<const std::uint8_t>)>& fn) {
  Engine engine(*this, rowScan(this, *impl_));
  engine.visit(plan, fn);
}

}  // namespace qv::objectstore
