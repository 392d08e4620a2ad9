#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::Condition;
using objectstore::TxMode;
using Ids = std::vector<std::int64_t>;

// Lookups through the store's own indexes give what a scan of every row gives (a condition in an
// any-of group reads every row), while rows are put, rewritten and removed; and the indexes agree
// with the rows after every step.
TEST(IndexTest, IndexedLookupsMatchAScanThroughPutsRewritesAndRemoves) {
  auto store = openTestStore(makeTempDir("index"));
  auto& notes = store->box<Note>();
  const std::string longTitle(300, 'q');
  const std::vector<std::string> titles = {"Anna",   "anna",    "ANNA ",         "ΣΊΣΥΦΟΣ", "σίσυφος",
                                           "straße", longTitle, longTitle + "x", ""};
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  auto fill = [&](Note& n) {
    n.title = titles[pick(titles.size())];
    n.count = static_cast<std::int64_t>(pick(3));
    n.whenMicros = static_cast<std::int64_t>(pick(4)) * 1000;
  };
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(store->indexDisagreements(), std::vector<std::string>{});
    for (const auto& title : titles) {
      for (bool caseSensitive : {false, true}) {
        for (std::int64_t count : {0, 1, 2}) {
          SCOPED_TRACE(title.substr(0, 10) + (caseSensitive ? " with case, count " : ", count ") +
                       std::to_string(count));
          const auto byTitle = NoteQuery::title().equals(title, caseSensitive);
          const auto both = byTitle & NoteQuery::count().equals(count);
          for (const auto& condition : {byTitle, both}) {
            auto indexed = notes.query(condition).build();
            const Ids scanned = notes.query(condition | condition).build().findIds();
            EXPECT_EQ(indexed.findIds(), scanned);
            EXPECT_EQ(indexed.count(), scanned.size());
          }
        }
      }
    }
  };

  std::vector<Note> all(60);
  for (auto& n : all) fill(n);
  notes.putMany(all);
  check("put");
  store->runInTransaction(TxMode::write, [&] {
    for (int i = 0; i < 25; ++i) {
      Note n = *notes.get(static_cast<std::int64_t>(pick(60) + 1));
      fill(n);
      notes.put(n);
    }
  });
  check("rewritten");
  Ids gone;
  for (int i = 0; i < 15; ++i) gone.push_back(static_cast<std::int64_t>(pick(60) + 1));
  notes.removeMany(gone);
  check("removed");
  notes.removeAll();
  check("all removed");
}

// A query that only links to one object by id, ordered by an indexed integer, pages straight from
// the index; its count comes from the link's index.
TEST(IndexTest, OrderedPagesOfOneLinkedObjectComeInOrderWithOffsetAndLimit) {
  auto store = openTestStore(makeTempDir("index"));
  std::map<std::int64_t, Ids> ofOwner;
  store->runInTransaction(TxMode::write, [&] {
    std::vector<Owner> owners(2);
    store->box<Owner>().putMany(owners);
    for (int i = 0; i < 23; ++i) {
      Pet pet;
      pet.name = "pet" + std::to_string(i);
      pet.owner.setTargetId(i % 3 == 0 ? 2 : 1);
      store->box<Pet>().put(pet);
      ofOwner[pet.owner.targetId()].push_back(pet.id);
    }
  });
  auto& pets = store->box<Pet>();
  for (std::int64_t owner : {1, 2, 3}) {
    const Ids expected = ofOwner[owner];  // none for 3, an owner that does not exist
    for (int flags : {0, objectstore::OrderFlags::descending}) {
      SCOPED_TRACE("owner " + std::to_string(owner) + (flags ? " descending" : " ascending"));
      Ids inOrder = expected;
      if (flags) std::reverse(inOrder.begin(), inOrder.end());
      auto query = pets.query()
                       .link(PetQuery::owner(), OwnerQuery::id().equals(owner))
                       .order(PetQuery::id(), flags)
                       .build();
      EXPECT_EQ(query.count(), expected.size());
      for (std::uint64_t pageSize : {1u, 4u, 30u}) {
        Ids paged;
        for (std::uint64_t offset = 0; offset < 25; offset += pageSize) {
          for (std::int64_t id : query.offset(offset).limit(pageSize).findOrderedIds()) paged.push_back(id);
        }
        EXPECT_EQ(paged, inOrder) << "page size " << pageSize;
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
