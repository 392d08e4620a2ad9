#include "platform/objectstore/row_counts_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/objectstore/store_recovery.h"
#include "tests/objectstore/test_entities.h"
#include "tests/support/data_file_pages.h"
#include "tests/support/temp_home.h"

namespace qv::testing {
namespace {

// A closed store of `notes` notes, written in as many commits whatever their number.
std::filesystem::path storeOfNotes(int notes) {
  const auto dir = makeTempDir("counted");
  auto store = openTestStore(dir);
  std::vector<Note> all(static_cast<std::size_t>(notes));
  for (Note& note : all) note.title = std::string(100, 'n');
  store->box<Note>().putMany(all);
  return dir;
}

std::map<std::string, std::uint64_t> rowsHeldAfterRecovering(const std::filesystem::path& dir) {
  return objectstore::recoverStore(testModel(), dir, makeTempDir("counted-recovered") / "store").rowsHeld;
}

// The counts kept beside a data file tell what a lost table of trees held only when they are of
// that very file; where the table of trees is readable, its own counts hold.
TEST(RowCountsFileTest, CountsAreBelievedOnlyOfTheirOwnFileAndBelowTheTableOfTrees) {
  const auto other = storeOfNotes(40);
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    std::optional<std::uint64_t> notesHeld;  // none: not known
  };
  const std::vector<Case> cases = {
      {"the table of trees lost: its own counts tell",
       [](const auto& dir) { zeroPage(dir, tableOfTreesPage(dir)); }, 300},
      {"the table of trees lost, beside the counts of another store at the same commit",
       [&](const auto& dir) {
         ASSERT_EQ(objectstore::detail::readRowCounts(other)->txn,
                   objectstore::detail::readRowCounts(dir)->txn);
         std::filesystem::copy_file(other / "row-counts", dir / "row-counts",
                                    std::filesystem::copy_options::overwrite_existing);
         zeroPage(dir, tableOfTreesPage(dir));
       },
       std::nullopt},
      {"both headers lost, beside the counts of another store at the same commit",
       [&](const auto& dir) {
         std::filesystem::copy_file(other / "row-counts", dir / "row-counts",
                                    std::filesystem::copy_options::overwrite_existing);
         zeroPage(dir, 0);
         zeroPage(dir, 1);
       },
       300},
      {"both headers lost, beside its own counts made to say otherwise",
       [](const auto& dir) {
         auto counts = *objectstore::detail::readRowCounts(dir);
         counts.rows[kNoteEntity] = 7;
         const int fd = objectstore::detail::openRowCountsFile(dir);
         objectstore::detail::writeRowCounts(fd, counts);
         ::close(fd);
         zeroPage(dir, 0);
         zeroPage(dir, 1);
       },
       300},
      // A damaged counts file costs no more than its two slots: one of the wrong size is not read.
      {"the table of trees lost, beside a counts file grown to a gigabyte",
       [](const auto& dir) {
         std::filesystem::resize_file(dir / "row-counts", std::uint64_t{1} << 30);
         EXPECT_FALSE(objectstore::detail::readRowCounts(dir));
         zeroPage(dir, tableOfTreesPage(dir));
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = storeOfNotes(300);
    c.damage(dir);
    const auto held = rowsHeldAfterRecovering(dir);
    const auto notes = held.find("Note");
    if (c.notesHeld) {
      ASSERT_NE(notes, held.end());
      EXPECT_EQ(notes->second, *c.notesHeld);
    } else {
      EXPECT_EQ(notes, held.end()) << notes->second;
    }
  }
}

}  // namespace
}  // namespace qv::testing
