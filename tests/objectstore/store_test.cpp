#include <gtest/gtest.h>

#include "tests/objectstore/test_entities.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

TEST(StoreSmoke, PutsAndGetsAGraph) {
  auto store = openTestStore(makeTempDir("store"));
  store->runInTransaction(objectstore::TxMode::write, [&] {
    Pet pet;
    pet.name = "Rex";
    Owner owner;
    owner.name = "Ann";
    pet.owner.setTarget(owner);
    store->box<Pet>().put(pet);
    EXPECT_EQ(pet.id, 1);
    EXPECT_EQ(pet.owner.targetId(), 1);
  });
  auto owner = store->box<Owner>().get(1);
  ASSERT_TRUE(owner);
  ASSERT_EQ(owner->pets.size(), 1u);
  EXPECT_EQ(owner->pets[0].name, "Rex");
}

}  // namespace
}  // namespace qv::testing
