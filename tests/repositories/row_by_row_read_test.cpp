#include "repositories/frame/row_by_row_read.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "domain/value/mapping_error.h"
#include "platform/objectstore/errors.h"
#include "repositories/frame/repository_error.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/log_capture.h"

namespace qv::testing {
namespace {

using Ids = std::vector<std::int64_t>;

class RowByRowReadTest : public StoreFixture {};

// Of rows read one at a time, only one whose stored data is damaged is logged, counted and left out,
// the rows after it read on, in a read transaction and a write one alike; any other failure (a
// failing disk, a closed store) ends the read and reaches the caller, for the page to fail with it.
TEST_F(RowByRowReadTest, LeavesOutOnlyARowWhoseStoredDataIsDamaged) {
  const struct {
    const char* name;
    std::function<void()> fail;
    bool leftOut;
  } cases[] = {
      {"a row failing its check", [] { throw objectstore::FormatError("the row fails its check"); }, true},
      {"a value out of range", [] { throw objectstore::RangeError("date", "out of range"); }, true},
      {"a stored text no codec reads", [] { throw MappingError("Failed to decode (Player)", "name"); }, true},
      {"a link to a row that is gone",
       [] { throw RepositoryError(RepositoryErrorKind::noElement, "the player row is not stored"); }, true},
      {"a failing disk", [] { throw objectstore::StorageError("get failed", EIO, "Input/output error"); },
       false},
      {"a closed store", [] { throw objectstore::StateError("The store is closed"); }, false},
  };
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

}  // namespace
}  // namespace qv::testing
