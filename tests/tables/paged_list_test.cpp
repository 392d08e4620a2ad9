/*
 * Checks that a list read page by page, and changed locally between reads, ends up holding the
 * same items as the store behind it. FakeStore plays the repository: it filters, sorts and cuts
 * pages, and hands them to List::withPage together with the full match count. The tests then apply
 * the same add or remove to the store and to the list state, in that order, and read on from the
 * state's storedCount. States are values, so the result of a call has to be assigned back.
 */
#include "tables/paged_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

struct Item {
  std::string name;
  std::int64_t id = 0;
};

struct ItemTraits {
  // The same text the tests pass to withRemoved, so an id of 4 is removed as "4".
  static std::string identity(const Item& item) { return std::to_string(item.id); }
  // Orders as the store does in ascending order: by name, then by id between equal names.
  static std::pair<std::string, std::int64_t> key(const Item& item) { return {item.name, item.id}; }
  static bool matches(const Item& item, const FilterMap& filters) {
    const auto* conditions = filters.get("name");
    if (!conditions) return true;
    return std::all_of(conditions->begin(), conditions->end(), [&](const GridFilterCondition& c) {
      // A case-sensitive substring test. std::get throws when the condition holds something other
      // than a string, so name filters here have to carry one.
      return item.name.find(std::get<std::string>(c.value)) != std::string::npos;
    });
  }
};

using List = PagedList<Item, ItemTraits>;

// A store ordered as the repositories order: by name (direction by the flag), equal names by id.
class FakeStore {
 public:
  void put(Item item) { items_.push_back(std::move(item)); }
  void remove(std::int64_t id) {
    std::erase_if(items_, [&](const Item& i) { return i.id == id; });
  }
  std::vector<Item> matching(const FilterMap& filters, int sortFlags) const {
    std::vector<Item> out;
    for (const Item& i : items_)
      if (ItemTraits::matches(i, filters)) out.push_back(i);
    // The id breaks ties in both directions, which gives a total order; without it equal names
    // could change places between two sorts and offsets would no longer line up.
    std::sort(out.begin(), out.end(), [&](const Item& a, const Item& b) {
      if (a.name != b.name) return sortFlags == 0 ? a.name < b.name : a.name > b.name;
      return a.id < b.id;
    });
    return out;
  }
  List::State page(const List::State& state, std::int64_t offset, const FilterMap& filters, int sortFlags,
                   std::size_t size = 10) const {
    const auto all = matching(filters, sortFlags);
    std::vector<Item> page;
    // An offset at or past the end gives an empty page, while the total passed below still counts
    // all matches.
    for (std::size_t i = std::size_t(offset); i < all.size() && page.size() < size; ++i)
      page.push_back(all[i]);
    return List::withPage(state, page, offset, std::int64_t(all.size()), filters, sortFlags);
  }

 private:
  std::vector<Item> items_;
};

// Zero padding makes text order equal number order: name(2) is "n002" and sorts before "n010",
// while unpadded "n2" would sort after "n10". This holds up to 999.
std::string name(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "n%03d", i);
  return text;
}

// Reads pages from the list's stored count until it holds every matching stored item; then the
// list must hold each of them exactly once.
void expectAllOnce(const FakeStore& store, List::State state) {
  // The guard ends the loop after 100 pages if storedCount stops advancing, so a broken count
  // shows as a failed comparison and not as a hang.
  for (int guard = 0; state.storedCount < state.totalCount && guard < 100; ++guard)
    state = store.page(state, state.storedCount, state.filters, state.sortFlags);
  // Multisets keep duplicates, so an item held twice fails the comparison just as a skipped one
  // does.
  std::multiset<std::int64_t> held;
  for (const Item& i : state.items) held.insert(i.id);
  std::multiset<std::int64_t> stored;
  for (const Item& i : store.matching(state.filters, state.sortFlags)) stored.insert(i.id);
  EXPECT_EQ(held, stored);
  EXPECT_EQ(state.totalCount, std::int64_t(stored.size()));
}

TEST(PagedListTest, LocalAddsAndRemovesNeverSkipNorRepeatAStoredItem) {
  enum class Op { addBefore, addAfter, removeLoaded, removeAdded, addUnmatched };
  struct Case {
    const char* label;
    int sortFlags;
    std::vector<Op> ops;
  };
  const Case cases[] = {
      {"an add inside the read range", 0, {Op::addBefore}},
      {"an add beyond the read range", 0, {Op::addAfter}},
      {"a removal of a read item", 0, {Op::removeLoaded}},
      {"an add beyond, then removed", 0, {Op::addAfter, Op::removeAdded}},
      {"all of them", 0, {Op::addBefore, Op::removeLoaded, Op::addAfter, Op::removeLoaded}},
      {"descending", 1, {Op::addBefore, Op::addAfter, Op::removeLoaded}},
      {"an add outside the filter", 0, {Op::addUnmatched}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeStore store;
    std::int64_t nextId = 1;
    // Even numbers up to 68 leave gaps, so "n001" and "n067" fall between stored names and tie
    // with none.
    for (int i = 0; i < 35; ++i) store.put({name(i * 2), nextId++});
    FilterMap filters;
    if (std::find(c.ops.begin(), c.ops.end(), Op::addUnmatched) != c.ops.end())
      filters.set("name", {GridFilterCondition{.kind = FilterKind::contains, .value = std::string("n0")}});
    List::State state = store.page({}, 0, filters, c.sortFlags);
    // Two pages of 10 leave 20 of 35 items read: up to n038 ascending, or down to n030 descending.
    // Adds can therefore land on either side of the boundary.
    state = store.page(state, state.storedCount, filters, c.sortFlags);
    const bool ascending = c.sortFlags == 0;
    std::int64_t lastAdded = 0;
    for (Op op : c.ops) {
      Item item;
      switch (op) {
        case Op::addBefore:
          item = {ascending ? "n001" : "n067", nextId++};
          break;
        case Op::addAfter:
          item = {ascending ? "n067" : "n001", nextId++};
          break;
        case Op::addUnmatched:
          item = {"x", nextId++};
          break;
        case Op::removeLoaded: {
          // Taken before the state is replaced. With nothing added first, ascending, index 3 is
          // n006 with id 4.
          const std::int64_t id = state.items[3].id;
          store.remove(id);
          state = List::withRemoved(state, {std::to_string(id)});
          // Continues the loop over the operations, skipping the put and withAdded below, which
          // are for adds.
          continue;
        }
        case Op::removeAdded:
          store.remove(lastAdded);
          state = List::withRemoved(state, {std::to_string(lastAdded)});
          continue;
      }
      store.put(item);
      lastAdded = item.id;
      state = List::withAdded(state, item);
    }
    expectAllOnce(store, state);
    if (c.ops.front() == Op::addUnmatched) {
      EXPECT_TRUE(
          std::none_of(state.items.begin(), state.items.end(), [](const Item& i) { return i.name == "x"; }));
    }
  }
}

TEST(PagedListTest, AFirstPageReplacesAndALaterPageAppends) {
  FakeStore store;
  for (int i = 0; i < 25; ++i) store.put({name(i), i + 1});
  // An item held before any page was read. Id 99 is not in the store, whose ids run from 1 to 25,
  // so the 10 items after the first page show that it was dropped.
  List::State state = List::withAdded({}, Item{"held", 99});
  state = store.page(state, 0, {}, 0);
  EXPECT_EQ(state.items.size(), 10u);
  EXPECT_EQ(state.storedCount, 10);
  state = store.page(state, state.storedCount, {}, 0);
  state = store.page(state, state.storedCount, {}, 0);
  EXPECT_EQ(state.items.size(), 25u);
  EXPECT_EQ(state.storedCount, state.totalCount);
}

}  // namespace
}  // namespace qv
