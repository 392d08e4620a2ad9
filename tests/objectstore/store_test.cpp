/*
 * Checks what a store promises for single objects: how ids are given, what each put mode accepts,
 * when a write transaction is needed, and what is left after a failure. Most tests use notes,
 * which have no links, so a put can run without a surrounding transaction. The fixture keeps the
 * directory beside the store so that a test can close and reopen it or inspect its files. The
 * model test works without the fixture, because it must decide itself when the store is closed and
 * which schema opens it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::PutMode;
using objectstore::Store;
using objectstore::TxMode;

// With id 0 a put gives the note a new id; another value names the object to insert or update.
Note note(std::string title, std::int64_t id = 0) {
  Note n;
  n.id = id;
  n.title = std::move(title);
  return n;
}

class StoreTest : public ::testing::Test {
 protected:
  // Must stay above store: members are initialised in order of declaration, and opening the store
  // uses this path.
  std::filesystem::path dir = makeTempDir("store");
  std::unique_ptr<Store> store = openTestStore(dir);
};

TEST_F(StoreTest, NewObjectsGetIdsThatTheStoredTableHolds) {
  Note n = note("a");
  const std::int64_t id = store->box<Note>().put(n);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(n.id, 1);
  // Read back the id from the stored table, not from the key: repositories collect ids from rows.
  EXPECT_EQ(store->box<Note>().get(1)->id, 1);
  EXPECT_EQ(store->box<Note>().getAll().at(0).id, 1);
  EXPECT_EQ(store->box<Note>().query().build().find().at(0).id, 1);
}

TEST_F(StoreTest, ExplicitIdNamingNoObjectIsInsertedAndLaterIdsComeAfterIt) {
  auto& box = store->box<Note>();
  // Id 10 raises the counter, so the next note gets 11. The explicit 5 fills a free place below
  // without lowering it, so the one after gets 12, not 6.
  Note a = note("a", 10);
  EXPECT_EQ(box.put(a), 10);
  Note b = note("b");
  EXPECT_EQ(box.put(b), 11);
  Note c = note("c", 5);
  EXPECT_EQ(box.put(c), 5);
  Note d = note("d");
  EXPECT_EQ(box.put(d), 12);
  // After reopening, new ids still come after the highest one given.
  store.reset();
  // The reset above closes the old store first; a plain assignment would open the directory again
  // while the old store still had it open.
  store = openTestStore(dir);
  Note e = note("e");
  EXPECT_EQ(store->box<Note>().put(e), 13);
  // The ids are now 5, 10, 11, 12 and 13.
  EXPECT_EQ(store->box<Note>().count(), 5u);
}

TEST_F(StoreTest, PutModes) {
  auto& box = store->box<Note>();
  Note stored = note("stored");
  // Takes id 1, which the cases below use as the existing id.
  box.put(stored);
  struct Case {
    const char* name;
    std::int64_t id;
    PutMode mode;
    bool ok;
  };
  // The cases run in order on one store, so rows pile up: the first insert gets id 2 and the
  // second takes 50, while 99 stays free for the failing update.
  const std::vector<Case> cases = {
      {"insert a new object", 0, PutMode::insert, true},
      {"insert under a free id", 50, PutMode::insert, true},
      {"insert over an existing id", 1, PutMode::insert, false},
      {"update an existing id", 1, PutMode::update, true},
      {"update a missing id", 99, PutMode::update, false},
      {"update without id", 0, PutMode::update, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Note n = note(c.name, c.id);
    const std::size_t before = box.count();
    if (c.ok) {
      const std::int64_t id = box.put(n, c.mode);
      EXPECT_EQ(box.get(id)->title, c.name);
    } else {
      try {
        box.put(n, c.mode);
        ADD_FAILURE() << "put succeeded";
      } catch (const objectstore::StorageError& e) {
        EXPECT_STREQ(e.what(), "object put failed");
      }
      // A refused put must not leave a row behind, nor remove the one it clashed with.
      EXPECT_EQ(box.count(), before);
    }
  }
}

TEST_F(StoreTest, GetManyGetAllRemoveManyAndRemoveAll) {
  auto& box = store->box<Note>();
  std::vector<Note> notes = {note("a"), note("b"), note("c")};
  EXPECT_EQ(box.putMany(notes), (std::vector<std::int64_t>{1, 2, 3}));
  // An empty span is valid input and gives an empty result.
  EXPECT_TRUE(box.putMany(std::span<Note>()).empty());

  // The result keeps the order and length of the request: 3 gives "c", the missing 7 an empty
  // optional, and 1 gives "a".
  const std::vector<std::int64_t> ids = {3, 7, 1};
  auto many = box.getMany(ids);
  ASSERT_EQ(many.size(), 3u);
  EXPECT_EQ(many[0]->title, "c");
  EXPECT_FALSE(many[1].has_value());
  EXPECT_EQ(many[2]->title, "a");
  EXPECT_FALSE(box.get(0).has_value());

  // The count is of rows really removed: the first 2 deletes "b", while its repeat and the unknown
  // 99 add nothing, so the result is 1.
  const std::vector<std::int64_t> remove = {2, 2, 99};
  EXPECT_EQ(box.removeMany(remove), 1u);
  EXPECT_EQ(box.removeMany(std::span<const std::int64_t>()), 0u);
  std::vector<std::string> titles;
  for (const auto& n : box.getAll()) titles.push_back(n.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"a", "c"}));
  // get() waits for the removal to finish, so the count below sees its effect. "a" and "c" make 2.
  EXPECT_EQ(box.removeAllAsync().get(), 2u);
  EXPECT_EQ(box.count(), 0u);
}

TEST_F(StoreTest, PutOfAnEntityWithRelationsNeedsAWriteTransaction) {
  Pet pet;
  // Putting a pet can also store its owner and clubs, so the caller must supply the transaction
  // that holds these writes together. A new owner is refused alike, even with an empty list.
  EXPECT_THROW(store->box<Pet>().put(pet), objectstore::StateError);
  Owner owner;
  EXPECT_THROW(store->box<Owner>().put(owner), objectstore::StateError);
  // A note may be put outside a transaction, but not inside one that only reads.
  store->runInTransaction(TxMode::read, [&] {
    Note n = note("x");
    EXPECT_THROW(store->box<Note>().put(n), objectstore::StateError);
  });
  // putMany runs its own write transaction.
  std::vector<Pet> pets(2);
  EXPECT_EQ(store->box<Pet>().putMany(pets).size(), 2u);
  EXPECT_EQ(store->box<Pet>().count(), 2u);
}

TEST_F(StoreTest, AFailedPutRollsBackTheWholeTransactionEvenWhenCaught) {
  Note kept = note("kept");
  store->box<Note>().put(kept);
  try {
    store->runInTransaction(TxMode::write, [&] {
      Note added = note("added");
      store->box<Note>().put(added);
      // Id 1 belongs to "kept", so the insert must fail.
      Note clash = note("clash", 1);
      try {
        store->box<Note>().put(clash, PutMode::insert);
      } catch (const objectstore::StorageError&) {
        // Swallowed on purpose: the transaction must still not commit.
      }
    });
    // Reached only if runInTransaction returns normally. The callback itself does so, so the error
    // has to be raised again when the transaction ends.
    ADD_FAILURE() << "commit after a failed put succeeded";
  } catch (const objectstore::StorageError& e) {
    EXPECT_STREQ(e.what(), "object put failed");
  }
  // Only "kept" remains: "added" was put without error, but in the same transaction.
  EXPECT_EQ(store->box<Note>().count(), 1u);
  EXPECT_EQ(store->box<Note>().get(1)->title, "kept");
}

TEST_F(StoreTest, DirectoryAndFilesAreOwnerOnly) {
  for (const auto& path : {dir, dir / "data.mdb", dir / "lock.mdb"}) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask picks the permission bits of group and others: mode 0600 gives 0 and passes, 0640
    // leaves 040 and fails.
    EXPECT_EQ(st.st_mode & 077, 0u) << path;
  }
}

TEST_F(StoreTest, UnboundClassIsAnArgumentError) {
  struct Unbound {
    std::int64_t id = 0;
  };
  // Having an id field is not enough; the model must hold a binding for the class.
  EXPECT_THROW(store->box<Unbound>(), objectstore::ArgumentError);
}

// Reads the file whole, as raw bytes. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<char> fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StoreModelTest, ModelErrorsFailTheOpenAndChangeNothingOnDisk) {
  const auto dir = makeTempDir("model");
  {
    // The inner scope closes the store before the bytes are taken, so later differences can come
    // only from the failed opens.
    auto store = openTestStore(dir);
    Note n = note("survives");
    store->box<Note>().put(n);
  }
  const auto before = fileBytes(dir / "data.mdb");
  struct Case {
    const char* name;
    std::function<void(objectstore::StoreSchema&)> change;
    const char* message;
  };
  // Entities are picked by position in the test schema: 0 is Note, 1 is Owner, 2 is Pet. For
  // example, Owner's name has property id 3, so a last property id of 2 is too low.
  const std::vector<Case> cases = {
      {"entity id reused with another uid", [](auto& s) { s.entities[0].id.uid = 777; },
       "Model building failed"},
      {"property id reused with another type",
       [](auto& s) { s.entities[0].properties[3].type = objectstore::PropertyType::string; },
       "Model building failed"},
      {"property id reused with another uid", [](auto& s) { s.entities[0].properties[2].id.uid = 778; },
       "Model building failed"},
      {"relation id reused with another uid", [](auto& s) { s.entities[2].relations[0].id.uid = 779; },
       "Model building failed"},
      {"property above lastPropertyId", [](auto& s) { s.entities[1].lastPropertyId.id = 2; },
       "Model building failed"},
      {"relation target unknown", [](auto& s) { s.entities[2].properties[3].relationTarget = "Nobody"; },
       "Model building failed"},
      {"uid used twice", [](auto& s) { s.entities[1].id.uid = s.entities[0].id.uid; },
       "Model building failed"},
      {"no entities", [](auto& s) { s.entities.clear(); }, "failed to create model"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because the case edits the schema and the open moves the model
    // away.
    auto model = testModel();
    c.change(model.schema);
    try {
      Store::open(std::move(model), {dir});
      ADD_FAILURE() << "opened";
    } catch (const objectstore::ModelError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_FALSE(e.detail().empty());
    }
    // Compared after each case, so a change on disk is reported under the case that made it.
    EXPECT_EQ(fileBytes(dir / "data.mdb"), before);
  }
  auto store = openTestStore(dir);
  EXPECT_EQ(store->box<Note>().get(1)->title, "survives");
}

}  // namespace
}  // namespace qv::testing
