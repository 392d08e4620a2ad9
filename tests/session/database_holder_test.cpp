/*
 * Checks that a holder's two fields can be set once and read only after that. Each case wraps one
 * field's setter and getter in functions, so the same steps run for both: read unset, set, read,
 * set again, read. The two failures have their own exception types, whose messages name the field.
 */
#include "session/database_holder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(DatabaseHolderTest, EachFieldIsWriteOnceAndFailsWhenReadUnset) {
  struct Case {
    const char* field;
    std::function<void(DatabaseHolder&)> set;
    std::function<bool(DatabaseHolder&)> read;
  };
  // Its address serves as both pointers. They are only compared, and the empty deleters keep
  // shared_ptr from freeing a local variable.
  int dummy = 0;
  // Non-owning stand-ins: the holder only keeps the pointers.
  auto store =
      std::shared_ptr<objectstore::Store>(reinterpret_cast<objectstore::Store*>(&dummy), [](auto*) {});
  auto client = std::shared_ptr<objectstore::SyncClient>(reinterpret_cast<objectstore::SyncClient*>(&dummy),
                                                         [](auto*) {});
  const std::vector<Case> cases = {
      {"store", [&](DatabaseHolder& h) { h.setStore(store); },
       [&](DatabaseHolder& h) { return h.store() == store; }},
      {"syncClient", [&](DatabaseHolder& h) { h.setSyncClient(client); },
       [&](DatabaseHolder& h) { return h.syncClient() == client; }},
  };
  for (const auto& c : cases) {
    // A new holder per case is needed, since a field that has been set cannot be set again.
    DatabaseHolder holder;
    const std::string name = c.field;
    try {
      c.read(holder);
      ADD_FAILURE() << name << " read before being set";
    } catch (const FieldNotInitializedError& e) {
      EXPECT_EQ(std::string(e.what()), "Field '" + name + "' has not been initialized.");
    }
    c.set(holder);
    EXPECT_TRUE(c.read(holder)) << name;
    try {
      c.set(holder);
      ADD_FAILURE() << name << " set twice";
    } catch (const FieldAlreadyInitializedError& e) {
      EXPECT_EQ(std::string(e.what()), "Field '" + name + "' has already been initialized.");
    }
    EXPECT_TRUE(c.read(holder)) << name << " keeps its first value";
  }
}

}  // namespace
}  // namespace qv
