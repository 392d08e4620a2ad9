/*
 * Exercises the links between owners, pets and clubs from both ends, against a real store in a
 * temporary directory. Objects are put inside write transactions, and the checks mostly read them
 * back with a new get, since an object in memory keeps what its links have loaded. Literal ids
 * such as 1 and 2 hold because each test's fixture opens its own new store. The pet writer's spy,
 * shared by the whole process, lets a test watch a put from the inside or make it fail.
 */
#include <gtest/gtest.h>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

using objectstore::Store;
using objectstore::ToOneState;
using objectstore::TxMode;

Owner owner(std::string name) {
  Owner o;
  o.name = std::move(name);
  return o;
}
Pet pet(std::string name) {
  Pet p;
  p.name = std::move(name);
  return p;
}
Club club(std::string name) {
  Club c;
  c.name = std::move(name);
  return c;
}

// Copies the names out, so the result outlives a list that belongs to the temporary returned by
// get; that temporary lasts until the end of the full expression.
template <class List>
std::vector<std::string> names(List& list) {
  std::vector<std::string> out;
  for (auto& item : list) out.push_back(item.name);
  return out;
}

class RelationsTest : public ::testing::Test {
 protected:
  // The spy is a static that outlives the test, and a test's lambda may capture locals by
  // reference, so it is emptied before another test can put a pet.
  void TearDown() override { petWriteSpy() = nullptr; }
  template <class F>
  auto write(F&& fn) {
    return store->runInTransaction(TxMode::write, std::forward<F>(fn));
  }

  std::unique_ptr<Store> store = openTestStore(makeTempDir("relations"));
};

TEST_F(RelationsTest, PutReservesTheIdAndStoresNewTargetsBeforeWriting) {
  // Starting at -1 tells a writer that never ran from one that saw the unset id 0.
  std::int64_t idSeenByWriter = -1, ownerIdSeenByWriter = -1;
  petWriteSpy() = [&](const Pet& p) {
    idSeenByWriter = p.id;
    ownerIdSeenByWriter = p.owner.targetId();
  };
  Pet rex = pet("Rex");
  rex.owner.setTarget(owner("Ann"));
  EXPECT_EQ(rex.owner.state(), ToOneState::unstored);
  write([&] { store->box<Pet>().put(rex); });
  // Ids are counted per entity, so the first pet and the first owner are both 1. The writer can
  // see the owner's id only because the owner was stored before the pet was written.
  EXPECT_EQ(idSeenByWriter, 1);
  EXPECT_EQ(ownerIdSeenByWriter, 1);
  EXPECT_EQ(rex.owner.state(), ToOneState::stored);
  // The new id is also set on the owner held inside rex's link, not just in the store.
  EXPECT_EQ(rex.owner.target()->id, 1);
  EXPECT_EQ(store->box<Owner>().get(1)->name, "Ann");
  EXPECT_EQ(store->box<Pet>().get(1)->owner.targetId(), 1);
}

TEST_F(RelationsTest, AStoredTargetIsOnlyLinkedNotWrittenAgain) {
  Owner ann = owner("Ann");
  write([&] { store->box<Owner>().put(ann); });
  // Changed after the put, so a second write of the owner would show up as this name in the store.
  ann.name = "changed in memory";
  Pet rex = pet("Rex");
  rex.owner.setTarget(ann);
  write([&] { store->box<Pet>().put(rex); });
  EXPECT_EQ(store->box<Owner>().get(ann.id)->name, "Ann");
  EXPECT_EQ(store->box<Pet>().get(rex.id)->owner.targetId(), ann.id);
}

TEST_F(RelationsTest, ToOneLinkStatesLoadingAndAttachChecks) {
  Owner ann = owner("Ann");
  write([&] { store->box<Owner>().put(ann); });

  objectstore::ToOneLink<Owner> link;
  EXPECT_EQ(link.state(), ToOneState::none);
  EXPECT_EQ(link.target(), nullptr);
  // An id alone makes the link lazy: nothing is fetched until target() is called, and that needs a
  // store.
  link.setTargetId(ann.id);
  EXPECT_EQ(link.state(), ToOneState::lazy);
  try {
    link.target();
    ADD_FAILURE() << "loaded without a store";
  } catch (const objectstore::StateError& e) {
    EXPECT_STREQ(
        e.what(),
        "ToOne relation field not initialized. Make sure attach(store) is called before using this.");
  }
  link.attach(*store);
  Owner* loaded = link.target();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "Ann");
  EXPECT_EQ(link.target(), loaded) << "the loaded object is kept";
  // A new id replaces the loaded object. As 999 names no row, target() gives null and not the
  // earlier pointer.
  link.setTargetId(999);
  EXPECT_EQ(link.target(), nullptr) << "an id that names no object";
  link.setTargetId(0);
  EXPECT_EQ(link.state(), ToOneState::none);

  auto other = openTestStore(makeTempDir("other"));
  try {
    // Setting the id to 0 did not detach the link, so it still belongs to the fixture's store and
    // refuses another.
    link.attach(*other);
    ADD_FAILURE() << "attached to a second store";
  } catch (const objectstore::ArgumentError& e) {
    EXPECT_EQ(e.name(), "store");
    EXPECT_STREQ(e.what(), "Relation already attached to a different store");
  }
  Owner read = *store->box<Owner>().get(ann.id);
  // The owner's reader has already attached pets to the fixture's store, so this would be a second
  // store for the same list.
  EXPECT_THROW(read.pets.attach(objectstore::RelationInfo::toMany(1, 1), *other), objectstore::ArgumentError);
}

TEST_F(RelationsTest, LinksKeepLoadedObjectsSoTheyCanBeChangedAndPutAgain) {
  write([&] {
    Owner ann = owner("Ann");
    store->box<Owner>().put(ann);
    for (const char* n : {"Rex", "Bo"}) {
      Pet p = pet(n);
      // Linking by id needs no owner object. Rex and Bo become pets 1 and 2.
      p.owner.setTargetId(ann.id);
      store->box<Pet>().put(p);
    }
  });
  Owner ann = *store->box<Owner>().get(1);
  // Indexing gives a reference to the list's own pet, so the change stays in the list and the put
  // below stores that same object. Index 1 is Bo, whose id is 2.
  ann.pets[1].name = "Bob";
  write([&] { store->box<Pet>().put(ann.pets[1]); });
  EXPECT_EQ(names(ann.pets), (std::vector<std::string>{"Rex", "Bob"}));
  EXPECT_EQ(store->box<Pet>().get(2)->name, "Bob");

  Pet rex = *store->box<Pet>().get(1);
  rex.owner.target()->name = "Annie";
  write([&] { store->box<Owner>().put(*rex.owner.target()); });
  EXPECT_EQ(store->box<Owner>().get(1)->name, "Annie");
}

TEST_F(RelationsTest, BacklinkListsComeInAscendingIdAndFollowUpdatesAndRemovals) {
  write([&] {
    Owner ann = owner("Ann"), bea = owner("Bea");
    store->box<Owner>().put(ann);
    store->box<Owner>().put(bea);
    for (const char* n : {"p1", "p2", "p3", "p4"}) {
      Pet p = pet(n);
      // The four pets start with owner 1. After the steps below p1 stays there, p2 belongs to
      // owner 2, p3 has link 0 and p4 is gone.
      p.owner.setTargetId(1);
      store->box<Pet>().put(p);
    }
    // Rewriting one moves it; clearing another leaves every list.
    Pet p2 = *store->box<Pet>().get(2);
    p2.owner.setTargetId(2);
    store->box<Pet>().put(p2);
    Pet p3 = *store->box<Pet>().get(3);
    p3.owner.setTargetId(0);
    store->box<Pet>().put(p3);
    store->box<Pet>().remove(4);
  });
  EXPECT_EQ(names(store->box<Owner>().get(1)->pets), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(names(store->box<Owner>().get(2)->pets), (std::vector<std::string>{"p2"}));
  // No condition is set on the pets, so the query finds owners with at least one: 1 through p1 and
  // 2 through p2.
  EXPECT_EQ(store->box<Owner>().query().backlink(PetQuery::owner()).build().findIds(),
            (std::vector<std::int64_t>{1, 2}));
}

TEST_F(RelationsTest, PendingBacklinkChangesAreAppliedByTheOwnersPut) {
  Owner ann = owner("Ann");
  // add only records the pet in memory; the owner's put stores it, once the owner has an id to
  // link to.
  ann.pets.add(pet("new1"));
  ann.pets.add(pet("new2"));
  EXPECT_TRUE(ann.pets.hasPendingChanges());
  write([&] { store->box<Owner>().put(ann); });
  EXPECT_FALSE(ann.pets.hasPendingChanges());
  EXPECT_EQ(ann.pets[0].id, 1);
  EXPECT_EQ(ann.pets[0].owner.targetId(), ann.id);
  Owner read = *store->box<Owner>().get(ann.id);
  EXPECT_EQ(names(read.pets), (std::vector<std::string>{"new1", "new2"}));

  // Index 0 is new1, pet 1. The put sets its stored owner id to 0 and keeps the row, so the pet
  // can still be fetched.
  read.pets.removeAt(0);
  write([&] { store->box<Owner>().put(read); });
  EXPECT_EQ(store->box<Pet>().get(1)->owner.targetId(), 0) << "a removed row is unlinked, not deleted";
  EXPECT_EQ(names(store->box<Owner>().get(ann.id)->pets), (std::vector<std::string>{"new2"}));
}

// The repository pattern: remove a list's stored rows, empty the list, add new rows, put the owner.
TEST_F(RelationsTest, ReplacingAListsRowsEndsWithExactlyTheNewRows) {
  Owner ann = owner("Ann");
  for (const char* n : {"old1", "old2"}) ann.pets.add(pet(n));
  write([&] { store->box<Owner>().put(ann); });

  Owner read = *store->box<Owner>().get(ann.id);
  std::vector<std::int64_t> oldIds;
  for (auto& p : read.pets) oldIds.push_back(p.id);
  write([&] {
    // With the rows deleted first, the owner's put meets pending removals of pets that are gone.
    // Writing those two back with an empty link would leave 3 rows instead of 1.
    store->box<Pet>().removeMany(oldIds);
    read.pets.clear();
    read.pets.add(pet("new1"));
    store->box<Owner>().put(read);
  });
  EXPECT_EQ(store->box<Pet>().count(), 1u) << "removed rows must not come back through the pending removal";
  EXPECT_EQ(names(store->box<Owner>().get(ann.id)->pets), (std::vector<std::string>{"new1"}));
}

TEST_F(RelationsTest, AnAddedRowAlreadyStoredWithItsLinkIsNotWrittenAgain) {
  Owner ann = owner("Ann");
  write([&] { store->box<Owner>().put(ann); });
  Pet rex = pet("Rex");
  rex.owner.setTargetId(ann.id);
  write([&] { store->box<Pet>().put(rex); });

  rex.name = "changed in memory";
  // rex has an id and already points at ann, so the owner's put has nothing to store for it.
  ann.pets.add(rex);
  write([&] { store->box<Owner>().put(ann); });
  EXPECT_EQ(store->box<Pet>().get(rex.id)->name, "Rex");
  EXPECT_EQ(store->box<Pet>().count(), 1u);
}

TEST_F(RelationsTest, StandaloneRelationAndItsBacklinkFromBothSides) {
  Club chess = club("Chess");
  write([&] { store->box<Club>().put(chess); });
  Pet rex = pet("Rex");
  rex.clubs.add(club("Agility"));  // new: stored first, then linked
  rex.clubs.add(chess);            // stored: only linked
  write([&] { store->box<Pet>().put(rex); });
  EXPECT_EQ(store->box<Club>().count(), 2u);
  // The order follows club ids, not the order of adding: Chess was stored first and is 1, Agility
  // is 2.
  EXPECT_EQ(names(store->box<Pet>().get(rex.id)->clubs), (std::vector<std::string>{"Chess", "Agility"}));
  EXPECT_EQ(names(store->box<Club>().get(chess.id)->members), (std::vector<std::string>{"Rex"}));

  // From the backlink side: a new member is stored and linked.
  Club read = *store->box<Club>().get(chess.id);
  read.members.add(pet("Bo"));
  write([&] { store->box<Club>().put(read); });
  EXPECT_EQ(names(store->box<Club>().get(chess.id)->members), (std::vector<std::string>{"Rex", "Bo"}));

  // A change applied without putting the owner.
  Pet bo = *store->box<Pet>().get(read.members[1].id);
  bo.clubs.removeWhere([&](const Club& c) { return c.id == chess.id; });
  bo.clubs.applyToDb();
  EXPECT_EQ(names(store->box<Club>().get(chess.id)->members), (std::vector<std::string>{"Rex"}));

  // A removed pet leaves every club's list; a removed club leaves every pet's list.
  write([&] { store->box<Pet>().remove(rex.id); });
  EXPECT_EQ(store->box<Club>().get(chess.id)->members.size(), 0u);
  Pet cat = pet("Cat");
  cat.clubs.add(*store->box<Club>().get(chess.id));
  write([&] { store->box<Pet>().put(cat); });
  write([&] { store->box<Club>().remove(chess.id); });
  EXPECT_EQ(store->box<Pet>().get(cat.id)->clubs.size(), 0u);
}

TEST_F(RelationsTest, ToManyLinksKeyOnTheOwnersCurrentId) {
  const auto& binding = store->box<Owner>().binding();
  Owner ann = owner("Ann");
  // The link map is built from the owner on each call, so its key has id 0 before the put and the
  // real id after it. A map kept across the put would still hold 0.
  EXPECT_EQ(binding.toManyLinks(ann).at(0).first.ownerId, 0);
  write([&] { store->box<Owner>().put(ann); });
  EXPECT_EQ(binding.toManyLinks(ann).at(0).first.ownerId, ann.id);
  EXPECT_EQ(binding.toManyLinks(ann).at(0).first.kind, objectstore::RelationKind::toOneBacklink);
}

TEST_F(RelationsTest, AFailureInsideACascadeRollsBackEveryStep) {
  Pet rex = pet("Rex");
  rex.owner.setTarget(owner("Ann"));
  rex.clubs.add(club("Chess"));
  // When the pet writer runs, the new owner has already been stored in this transaction, so an
  // owner count of 0 below shows a rollback and not a put that never started.
  petWriteSpy() = [](const Pet&) { throw std::runtime_error("writer failed"); };
  EXPECT_THROW(write([&] { store->box<Pet>().put(rex); }), std::runtime_error);
  petWriteSpy() = nullptr;
  EXPECT_EQ(store->box<Owner>().count(), 0u);
  EXPECT_EQ(store->box<Pet>().count(), 0u);
  EXPECT_EQ(store->box<Club>().count(), 0u);
}

}  // namespace
}  // namespace qv::testing
