#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// Why the last operation on a paged list failed, for the table to say so.
enum class PagedListError { none, load, remove };

// The items a list controller holds for its table, and where the store's ordering stands.
// `storedCount` is the offset of the next page: the stored items that the pages read, adjusted for
// the items added and removed since, so a later page neither skips nor repeats a stored item.
// `filters` and `sortFlags` are those of the last page request: an item added locally is shown only
// when it matches them.
template <class Item>
struct PagedListState {
  std::vector<Item> items;
  std::int64_t totalCount = 0;
  std::int64_t storedCount = 0;
  FilterMap filters;
  int sortFlags = 0;
  PagedListError error = PagedListError::none;
  // Stored items the pages met but could not read (damaged rows): left out of `items`. Those that
  // withPage is given hold their place in the store's order: they are counted in `totalCount` and in
  // the offset of the next page. A list whose store skips them in its order and count sets it apart.
  std::int64_t unreadable = 0;
  // Identities of added items that sort after the last item read; a later page brings them again.
  std::vector<std::string> beyond;
  // The ordering key of the last item a page read.
  std::optional<std::pair<std::string, std::int64_t>> boundary;
};

// What a list needs to know of its items. `Traits` gives: identity(item) -> std::string;
// key(item) -> std::pair<std::string, std::int64_t>, the store's order (the first sort flag decides
// ascending or descending; equal names go by ascending id either way); matches(item, filters) -> bool.
template <class Item, class Traits>
class PagedList {
 public:
  using State = PagedListState<Item>;

  // The state after a page read from `offset`, in which `unreadable` stored items could not be read:
  // from offset 0 the page replaces the items, otherwise it is appended without the items already
  // held.
  static State withPage(const State& state, std::vector<Item> page, std::int64_t offset, std::int64_t total,
                        FilterMap filters, int sortFlags, std::int64_t unreadable = 0) {
    State next = state;
    next.error = PagedListError::none;
    next.filters = std::move(filters);
    next.sortFlags = sortFlags;
    next.totalCount = total;
    next.storedCount = offset + std::int64_t(page.size()) + unreadable;
    next.unreadable = (offset == 0 ? 0 : state.unreadable) + unreadable;
    if (!page.empty()) next.boundary = Traits::key(page.back());
    if (offset == 0) {
      next.items = std::move(page);
      next.beyond.clear();
      return next;
    }
    for (Item& item : page) {
      const std::string id = Traits::identity(item);
      const auto held = std::find_if(next.items.begin(), next.items.end(),
                                     [&](const Item& i) { return Traits::identity(i) == id; });
      std::erase(next.beyond, id);
      if (held == next.items.end()) next.items.push_back(std::move(item));
    }
    return next;
  }

  // The state with a stored item added: appended and counted when it matches the filters.
  static State withAdded(const State& state, const Item& item) {
    State next = state;
    next.error = PagedListError::none;
    if (!Traits::matches(item, state.filters)) return next;
    const bool allRead = state.storedCount >= state.totalCount;
    next.items.push_back(item);
    next.totalCount += 1;
    if (allRead || sortsBefore(Traits::key(item), state)) {
      next.storedCount += 1;
    } else {
      next.beyond.push_back(Traits::identity(item));
    }
    return next;
  }

  // The state with the items of these identities removed from the store.
  static State withRemoved(const State& state, const std::vector<std::string>& identities) {
    State next = state;
    next.error = PagedListError::none;
    for (const std::string& id : identities) {
      const auto held = std::find_if(next.items.begin(), next.items.end(),
                                     [&](const Item& i) { return Traits::identity(i) == id; });
      if (held == next.items.end()) continue;
      next.items.erase(held);
      next.totalCount = std::max<std::int64_t>(0, next.totalCount - 1);
      if (std::erase(next.beyond, id) == 0)
        next.storedCount = std::max<std::int64_t>(0, next.storedCount - 1);
    }
    return next;
  }

  static State withError(const State& state, PagedListError error) {
    State next = state;
    next.error = error;
    return next;
  }

 private:
  static bool sortsBefore(const std::pair<std::string, std::int64_t>& key, const State& state) {
    if (!state.boundary) return true;
    const auto& [name, id] = key;
    const auto& [lastName, lastId] = *state.boundary;
    if (name != lastName) return state.sortFlags == 0 ? name < lastName : name > lastName;
    return id < lastId;
  }
};

}  // namespace qv
