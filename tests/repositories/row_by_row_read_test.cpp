#include "repositories/frame/row_by_row_read.h"

#include <gtest/gtest.h>
#include <lmdb.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "domain/value/mapping_error.h"
#include "platform/objectstore/errors.h"
#include "repositories/frame/repository_error.h"
#include "store/schema/entities.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/log_capture.h"

namespace qv::testing {
namespace {

using Ids = std::vector<std::int64_t>;

class RowByRowReadTest : public StoreFixture {};

struct Failure {
  const char* name;
  std::function<void()> fail;
  bool leftOut;  // whether it is damage, which costs only the row it was met at
};
const Failure kFailures[] = {
    {"a row failing its check", [] { throw objectstore::FormatError("the row fails its check"); }, true},
    {"a value out of range", [] { throw objectstore::RangeError("date", "out of range"); }, true},
    {"a stored text no codec reads", [] { throw MappingError("Failed to decode (Player)", "name"); }, true},
    {"a link to a row that is gone",
     [] { throw RepositoryError(RepositoryErrorKind::noElement, "the player row is not stored"); }, true},
    {"rows that disagree with each other",
     [] { throw RepositoryError(RepositoryErrorKind::damaged, "the game's rows disagree"); }, true},
    {"a failing disk", [] { throw objectstore::StorageError("get failed", EIO, "Input/output error"); },
     false},
    {"a damaged page LMDB reports", [] { throw objectstore::StorageError("get", MDB_CORRUPTED, ""); }, false},
    {"a closed store", [] { throw objectstore::StateError("The store is closed"); }, false},
    {"a failed save", [] { throw SaveFailedError("the game", "no room"); }, false},
};

// Of rows read one at a time, only one whose stored data is damaged is logged, counted and left out,
// the rows after it read on, in a read transaction and a write one alike; any other failure (a
// failing disk, a closed store) ends the read and reaches the caller, for the page to fail with it.
TEST_F(RowByRowReadTest, LeavesOutOnlyARowWhoseStoredDataIsDamaged) {
  const auto& cases = kFailures;
  for (const auto mode : {objectstore::TxMode::read, objectstore::TxMode::write}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (mode == objectstore::TxMode::read ? ", reading" : ", writing"));
      LogCapture log;
      Ids read;
      store->runInTransaction(mode, [&] {
        const auto run = [&] {
          return readRowByRow(*store, {1, 2, 3}, "The row", [&](std::int64_t id) {
            if (id == 2) c.fail();
            read.push_back(id);
          });
        };
        if (c.leftOut) {
          EXPECT_EQ(run(), 1);
        } else {
          EXPECT_THROW(run(), std::exception);
        }
      });
      EXPECT_EQ(read, c.leftOut ? (Ids{1, 3}) : (Ids{1}));
      EXPECT_EQ(log.messages().find("The row (id 2) could not be read") != std::string::npos, c.leftOut)
          << log.messages();
    }
  }
}

// A store's query that stops at damaged stored data gives way to the answer read row by row, and
// the transaction reads on, in a read transaction and a write one alike; a query that fails on
// anything else fails the read with its error, and one that answers is not read again.
TEST_F(RowByRowReadTest, AQueryGivesWayToTheRowByRowAnswerOnlyAtDamage) {
  for (const auto mode : {objectstore::TxMode::read, objectstore::TxMode::write}) {
    for (const auto& c : kFailures) {
      SCOPED_TRACE(std::string(c.name) + (mode == objectstore::TxMode::read ? ", reading" : ", writing"));
      store->runInTransaction(mode, [&] {
        const auto run = [&] {
          return queryPastDamage(
              *store,
              [&]() -> Ids {
                c.fail();
                return {1, 2, 3};
              },
              [&] {
                EXPECT_EQ(store->box<UserModel>().count(), 1u) << "the transaction reads on";
                return Ids{1, 3};
              });
        };
        if (c.leftOut) {
          EXPECT_EQ(run(), (Ids{1, 3}));
        } else {
          EXPECT_THROW(run(), std::exception);
        }
      });
    }
    const Ids answered = store->runInTransaction(mode, [&] {
      return queryPastDamage(
          *store,
          [] {
            return Ids{1, 2, 3};
          },
          []() -> Ids {
            ADD_FAILURE() << "read row by row after the query answered";
            return {};
          });
    });
    EXPECT_EQ(answered, (Ids{1, 2, 3}));
  }
}

}  // namespace
}  // namespace qv::testing
