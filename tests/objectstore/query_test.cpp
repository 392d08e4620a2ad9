/*
 * Runs queries against small stores whose rows are known in advance and compares the resulting
 * ids, order and counts with hand-worked lists. The fixture tests share a set of twelve notes and
 * cover text and integer conditions, grouping, ordering, paging and closing. The last test builds
 * its own owners, pets and clubs to follow links in both directions. Expected ids depend on
 * insertion order, so changing the sample rows means reworking the lists.
 */
#include <gtest/gtest.h>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::Condition;
using objectstore::Store;
using objectstore::TxMode;
namespace OrderFlags = objectstore::OrderFlags;
using Ids = std::vector<std::int64_t>;

// Titles by id (1-based), chosen so that folding matters: German, Greek final sigma, Cyrillic, ß.
const std::vector<std::string> kTitles = {"Anna",    "anna",    "ANNABEL", "Bob",     "Ärger",  "ärger",
                                          "ΣΊΣΥΦΟΣ", "σίσυφος", "Ёлка",    "STRASSE", "straße", "zed"};

// GoogleTest creates a new fixture object for each test, so each starts with its own store and all
// twelve notes, and a test may remove rows without affecting the others.
class QueryTest : public ::testing::Test {
 protected:
  // The notes are put without ids, so the store numbers them in order and the title at index i
  // gets id i + 1.
  void SetUp() override {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
      Note n;
      n.title = kTitles[i];
      // Counts repeat 0, 1, 2, so ids 1, 4, 7 and 10 have count 0, and ids 3, 6, 9 and 12 have
      // count 2. The repeats provide ties for the ordering test.
      n.count = static_cast<std::int64_t>(i % 3);
      notes.push_back(n);
    }
    store->box<Note>().putMany(notes);
  }
  Ids ids(Condition<Note> c) { return store->box<Note>().query(std::move(c)).build().findIds(); }

  // The initializer runs during construction, before SetUp, which already needs an open store.
  std::unique_ptr<Store> store = openTestStore(makeTempDir("query"));
};

TEST_F(QueryTest, TextConditionsWithAndWithoutCase) {
  const auto& t = NoteQuery::title();
  struct Case {
    const char* name;
    Condition<Note> condition;
    Ids expected;
  };
  // Range conditions depend on case too. Ignoring case, only ANNABEL lies strictly between "anna"
  // and "b". With case, capitals sort before small letters, so Anna and ANNABEL come before "B"
  // while anna does not; and from "a" to "zed" only anna, straße and zed remain, since the titles
  // starting with non-ASCII letters sort after them.
  const std::vector<Case> cases = {
      {"equals ignoring case", t.equals("anna"), {1, 2}},
      {"equals with case", t.equals("anna", true), {2}},
      {"not equal ignoring case", t.notEquals("ANNA"), {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"not equal with case", t.notEquals("anna", true), {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"contains ignoring case", t.contains("NNA"), {1, 2, 3}},
      {"contains with case", t.contains("NNA", true), {3}},
      {"starts with ignoring case", t.startsWith("än"), {}},
      {"starts with non-ASCII ignoring case", t.startsWith("ÄR"), {5, 6}},
      {"starts with non-ASCII with case", t.startsWith("Är", true), {5}},
      {"ends with ignoring case", t.endsWith("BEL"), {3}},
      {"ends with with case", t.endsWith("bel", true), {}},
      {"Greek final sigma folds", t.equals("σίσυφοσ"), {7, 8}},
      {"Cyrillic", t.equals("ЁЛКА"), {9}},
      {"sharp s folds to ss", t.equals("strasse"), {10, 11}},
      {"greater ignoring case", t.greaterThan("anna") & t.lessThan("b"), {3}},
      {"greater or equal with case", t.greaterOrEqual("a", true) & t.lessOrEqual("zed", true), {2, 11, 12}},
      {"less with case", t.lessThan("B", true), {1, 3}},
      {"less or equal ignoring case", t.lessOrEqual("anna"), {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(c.condition), c.expected);
  }
}

TEST_F(QueryTest, IntegersIdListsAndGroupsJoinLeftToRight) {
  const auto& t = NoteQuery::title();
  const auto& count = NoteQuery::count();
  const auto& id = NoteQuery::id();
  struct Case {
    const char* name;
    Condition<Note> condition;
    Ids expected;
  };
  // The id list holds 3 twice and an id with no row, yet yields each existing row once, in
  // ascending order. The two grouped cases use the same three conditions: "ann" matches 1 to 3 and
  // Bob is 4, so requiring a "b" of the whole group leaves 3 and 4, while requiring it of Bob
  // alone keeps all four.
  const std::vector<Case> cases = {
      {"integer equals", count.equals(2), {3, 6, 9, 12}},
      {"id one of", id.oneOf({12, 3, 3, 99}), {3, 12}},
      {"id equals", id.equals(5), {5}},
      {"all of", count.equals(0) & t.contains("a"), {1, 10}},
      {"any of", t.equals("bob") | t.equals("zed"), {4, 12}},
      {"(a or b) and c", (t.contains("ann") | t.equals("Bob")) & t.contains("b"), {3, 4}},
      {"a or (b and c)", t.contains("ann") | (t.equals("Bob") & t.contains("b")), {1, 2, 3, 4}},
      {"empty condition matches all", Condition<Note>(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(c.condition), c.expected);
  }
  // This parses as (a and b) and c. The third condition must join the existing group, giving three
  // children rather than a nested pair plus one.
  const auto group = t.equals("a") & t.equals("b") & t.equals("c");
  EXPECT_EQ(group.node()->children.size(), 3u) << "joining onto a group of the same kind extends it";
  // An any-of group cannot absorb an all-of condition without changing its meaning, so it stays
  // whole as one child beside the new condition.
  const auto mixed = (t.equals("a") | t.equals("b")) & t.equals("c");
  EXPECT_EQ(mixed.node()->children.size(), 2u);
}

// Each page is a separate query run, so rows with equal keys need a fixed order among themselves.
// Otherwise a row could move between pages and be seen twice or not at all.
TEST_F(QueryTest, OrdersBreakTiesByAscendingIdSoPagesNeverSkipOrRepeat) {
  auto& box = store->box<Note>();
  struct Case {
    const char* name;
    std::function<void(objectstore::QueryBuilder<Note>&)> order;
    Ids expected;
  };
  // Descending reverses the keys but not the ties, so it is not a plain reversal of ascending:
  // Anna and anna are equal when folded and appear as 1, 2 in both directions. With case they
  // separate, and ANNABEL comes before Anna because "N" sorts before "n".
  const std::vector<Case> cases = {
      {"no order", [](auto&) {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"integer ascending",
       [](auto& q) { q.order(NoteQuery::count()); },
       {1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12}},
      {"integer descending",
       [](auto& q) { q.order(NoteQuery::count(), OrderFlags::descending); },
       {3, 6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10}},
      {"text ignoring case",
       [](auto& q) { q.order(NoteQuery::title()); },
       {1, 2, 3, 4, 10, 11, 12, 5, 6, 7, 8, 9}},
      {"text with case",
       [](auto& q) { q.order(NoteQuery::title(), OrderFlags::caseSensitive); },
       {3, 1, 4, 10, 2, 11, 12, 5, 6, 7, 8, 9}},
      {"text descending ignoring case",
       [](auto& q) { q.order(NoteQuery::title(), OrderFlags::descending); },
       {9, 7, 8, 5, 6, 12, 10, 11, 4, 3, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto builder = box.query();
    c.order(builder);
    auto query = builder.build();
    std::vector<std::int64_t> all;
    for (const auto& n : query.find()) all.push_back(n.id);
    EXPECT_EQ(all, c.expected);
    for (std::uint64_t pageSize : {1u, 5u, 7u}) {
      std::vector<std::int64_t> paged;
      // Offsets run past the twelve rows on purpose. Pages of five end with a short page of two,
      // and pages of one finish with two empty pages, which must add nothing.
      for (std::uint64_t offset = 0; offset < 14; offset += pageSize) {
        // The same built query is reused, so each call must replace the offset and limit of the
        // previous page.
        for (const auto& n : query.offset(offset).limit(pageSize).find()) paged.push_back(n.id);
      }
      EXPECT_EQ(paged, c.expected) << "page size " << pageSize;
    }
  }
}

TEST_F(QueryTest, FindFirstCountFindIdsAndClose) {
  auto query = store->box<Note>()
                   .query(NoteQuery::title().contains("a"))
                   .order(NoteQuery::title(), OrderFlags::descending)
                   .build();
  // Five titles contain "a" when case is ignored: ids 1, 2, 3, 10 and 11. Ärger is not among them,
  // so folding case does not turn "ä" into "a".
  EXPECT_EQ(query.count(), 5u);
  EXPECT_EQ(query.findIds(), (Ids{1, 2, 3, 10, 11})) << "find ids: ascending id, order not applied";
  EXPECT_EQ(query.findFirst()->title, "STRASSE") << "equal folded texts: the lower id first";
  // The offset stays set on the query, so both find and findFirst below start past the last match
  // and return nothing.
  query.offset(100);
  EXPECT_TRUE(query.find().empty());
  EXPECT_FALSE(query.findFirst().has_value());
  EXPECT_EQ(query.count(), 5u) << "count ignores offset and limit";
  auto all = store->box<Note>().query().limit(3).build();
  EXPECT_EQ(all.count(), 12u) << "without a condition: every row, limit not applied";
  store->box<Note>().remove(12);
  // The same query object sees the removal, so the count is taken anew on each call.
  EXPECT_EQ(all.count(), 11u);
  // Closing is final for this query: later calls must raise StateError rather than return an empty
  // result.
  query.close();
  EXPECT_THROW(query.find(), objectstore::StateError);
  EXPECT_THROW(query.count(), objectstore::StateError);
}

TEST(QueryLinkTest, LinksBacklinksAndStandaloneRelations) {
  auto store = openTestStore(makeTempDir("links"));
  store->runInTransaction(TxMode::write, [&] {
    // Owners 1 Ann, 2 Bea, 3 Cid; pets 1..4; clubs 1 Chess, 2 Agility.
    for (const char* n : {"Ann", "Bea", "Cid"}) {
      Owner o;
      o.name = n;
      store->box<Owner>().put(o);
    }
    std::vector<Club> clubs(2);
    clubs[0].name = "Chess";
    clubs[1].name = "Agility";
    store->box<Club>().putMany(clubs);
    // The owner is given as an id, but clubs are 0-based positions in the vector above, so
    // position 0 is the club with id 1.
    struct P {
      const char* name;
      std::int64_t owner;
      std::vector<std::size_t> clubs;
    };
    // Kit has owner 0, meaning no owner, and no clubs, so no link below may return pet 4. Cid, in
    // turn, has no pets.
    for (const P& p : std::vector<P>{{"Rex", 1, {0}}, {"Bo", 1, {1}}, {"Max", 2, {0, 1}}, {"Kit", 0, {}}}) {
      Pet pet;
      pet.name = p.name;
      pet.owner.setTargetId(p.owner);
      for (auto c : p.clubs) pet.clubs.add(clubs[c]);
      store->box<Pet>().put(pet);
    }
  });
  auto petIds = [&](objectstore::QueryBuilder<Pet> q) { return q.build().findIds(); };
  auto ownerIds = [&](objectstore::QueryBuilder<Owner> q) { return q.build().findIds(); };
  auto& pets = store->box<Pet>();
  auto& owners = store->box<Owner>();
  EXPECT_EQ(petIds(pets.query().link(PetQuery::owner(), OwnerQuery::id().equals(1))), (Ids{1, 2}));
  EXPECT_EQ(petIds(pets.query().link(PetQuery::owner(), OwnerQuery::name().equals("BEA"))), (Ids{3}));
  // The query's own condition and the link must both hold: Rex and Max contain "x", Rex and Bo
  // belong to Ann, and only Rex is in both sets.
  EXPECT_EQ(petIds(pets.query(PetQuery::name().contains("x"))
                       .link(PetQuery::owner(), OwnerQuery::name().startsWith("a"))),
            (Ids{1}));
  EXPECT_EQ(petIds(pets.query().link(PetQuery::clubs(), ClubQuery::id().equals(1))), (Ids{1, 3}));
  // Several links also combine as all-of. Bo and Max are in Agility, Rex and Bo belong to owner 1,
  // which leaves Bo.
  EXPECT_EQ(petIds(pets.query()
                       .link(PetQuery::clubs(), ClubQuery::name().equals("agility"))
                       .link(PetQuery::owner(), OwnerQuery::id().equals(1))),
            (Ids{2}));
  // A backlink without a condition keeps owners that at least one pet points to. Ann appears once
  // despite having two pets, and Cid drops out.
  EXPECT_EQ(ownerIds(owners.query().backlink(PetQuery::owner())), (Ids{1, 2}));
  EXPECT_EQ(ownerIds(owners.query().backlink(PetQuery::owner(), PetQuery::name().equals("max"))), (Ids{2}));
  // Both sides match something on their own, but Rex belongs to Ann, not Bea, so the combination
  // is empty.
  EXPECT_EQ(ownerIds(owners.query(OwnerQuery::name().equals("bea"))
                         .backlink(PetQuery::owner(), PetQuery::name().equals("rex"))),
            (Ids{}));
  auto ordered =
      owners.query().backlink(PetQuery::owner()).order(OwnerQuery::name(), OrderFlags::descending).build();
  // ASSERT ends the test on a wrong size, so the element access below cannot run on an empty
  // result.
  ASSERT_EQ(ordered.find().size(), 2u);
  EXPECT_EQ(ordered.find()[0].name, "Bea");
}

}  // namespace
}  // namespace qv::testing
