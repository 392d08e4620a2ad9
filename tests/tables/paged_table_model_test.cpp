/*
 * Drives PagedTableModel from both ends: a recording source catches the page requests it sends,
 * and the tests play the answer by calling showList with the rows, the total and the stored count.
 * Because nothing is answered by itself, a test decides how long a load stays in flight, and can
 * look at the model before, during and after it. The cases cover paging, sorting, searching,
 * failure, selection by identity, and the row signals a view receives.
 */
#include "tables/paged_table_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <vector>

#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

// Records requests without answering them, so the model keeps fetching until the test calls
// showList.
class RecordingSource final : public PagedTableSource {
 public:
  bool canLoad() const override { return ready; }
  void requestPage(const TablePageRequest& request) override { requests.push_back(request); }

  // Set to false to act as a source that cannot load yet.
  bool ready = true;
  std::vector<TablePageRequest> requests;
};

// Builds rows whose identity depends on the number alone, so overlapping ranges share rows:
// rows(0, 3) and rows(2, 2) both hold "u2". A negative start is fine and gives "u-1", a row not
// found in any range from 0.
std::vector<TableRow> rows(int from, int count) {
  std::vector<TableRow> out;
  for (int i = from; i < from + count; ++i) {
    const QString uid = QStringLiteral("u%1").arg(i);
    out.push_back({uid, {{"id", i}, {"uid", uid}, {"name", QStringLiteral("P%1").arg(i)}}});
  }
  return out;
}

class PagedTableModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    model_.setSource(&source_);
  }

  // Declared before the model, which holds its address, so it is destroyed after the model.
  RecordingSource source_;
  // The rows built above have cells for the first three columns and none for editButton.
  PagedTableModel model_{{{"id", "id", true, false},
                          {"uid", "uid", true, false},
                          {"name", "name", false, true},
                          {"editButton", "edit", false, false}},
                         "name"};
};

TEST_F(PagedTableModelTest, PagesFromTheStoredCountAndDropsPlainLoadsWhileFetching) {
  model_.loadPage(true);
  ASSERT_EQ(source_.requests.size(), 1u);
  EXPECT_EQ(source_.requests[0].offset, 0);
  EXPECT_EQ(source_.requests[0].sortFlags, 0);
  EXPECT_TRUE(model_.isFetching());

  model_.loadPage();
  EXPECT_EQ(source_.requests.size(), 1u) << "a plain load while a page is on its way";

  // 1000 of 2500 stored rows are read, so more remain and the next plain load starts at 1000.
  model_.showList(rows(0, 1000), 2500, 1000);
  EXPECT_FALSE(model_.isLoading());
  EXPECT_TRUE(model_.hasMore());

  model_.loadPage();
  // Sent while the load from 1000 is still unanswered. The new order makes the rows read so far
  // useless as a prefix, so it asks from 0, with the flag turned from 0 to 1.
  model_.sortBy("name");
  ASSERT_EQ(source_.requests.size(), 3u) << "a sort change goes through a load in flight";
  EXPECT_EQ(source_.requests[1].offset, 1000);
  EXPECT_EQ(source_.requests[2].offset, 0);
  EXPECT_EQ(source_.requests[2].sortFlags, 1);

  model_.showList(rows(0, 2500), 2500, 2500);
  EXPECT_FALSE(model_.hasMore());
  model_.showList({}, 0, 0);
  model_.loadPage();
  EXPECT_EQ(source_.requests.back().offset, 0) << "an emptied table asks from the start";
}

TEST_F(PagedTableModelTest, ShowsRowsByColumnNameAndOnlyShownColumns) {
  model_.showList(rows(7, 1), 1, 1);
  EXPECT_EQ(model_.shownColumns().size(), 2);
  const auto roles = model_.roleNames();
  EXPECT_EQ(model_.data(model_.index(0), roles.key("name")).toString(), "P7");
  EXPECT_EQ(model_.data(model_.index(0), roles.key("id")).toInt(), 7);
  EXPECT_EQ(model_.data(model_.index(0), PagedTableModel::IdentityRole).toString(), "u7");
}

TEST_F(PagedTableModelTest, SearchSetsOneContainsConditionAndNoneForEmptyText) {
  struct Case {
    QString text;
    bool caseSensitive;
    bool conditionExpected;
  };
  for (const Case& c : {Case{"an", true, true}, Case{"", false, false}, Case{"Bo", false, true}}) {
    model_.search("name", c.text, c.caseSensitive);
    // Refers into the vector, so it is good only until the next search appends a request; it is
    // taken anew in each round.
    const TablePageRequest& request = source_.requests.back();
    EXPECT_EQ(request.offset, 0);
    const auto* conditions = request.filters.get("name");
    ASSERT_EQ(conditions != nullptr, c.conditionExpected) << c.text.toStdString();
    // Empty text leaves no condition under the name, so there is nothing further to compare.
    if (!conditions) continue;
    ASSERT_EQ(conditions->size(), 1u);
    EXPECT_EQ(conditions->front().kind, FilterKind::contains);
    EXPECT_EQ(std::get<std::string>(conditions->front().value), c.text.toStdString());
    EXPECT_EQ(conditions->front().caseSensitive, c.caseSensitive);
  }
  // The unfiltered list stands at 1000 of 1500 when the search starts; the filtered answer then
  // brings its own total, and 1000 of 1200 still leaves rows to load.
  model_.showList(rows(0, 1000), 1500, 1000);
  model_.search("name", "P", false);
  model_.showList(rows(0, 1000), 1200, 1000);
  EXPECT_TRUE(model_.hasMore()) << "load-more pages within a filter too";
}

TEST_F(PagedTableModelTest, WaitsForTheUserAndStopsTheSpinnerOnAFailure) {
  source_.ready = false;
  // The source is not ready, so no request goes out, yet the model reports loading and the spinner
  // stays up until a later load is answered.
  model_.loadPage(true);
  EXPECT_TRUE(source_.requests.empty());
  EXPECT_TRUE(model_.isLoading());
  source_.ready = true;
  model_.loadPage(true);
  // The error arrives the same way as rows do and ends the fetch, which is what lets the plain
  // load below through as the second request.
  model_.showList({}, 0, 0, PagedListError::load);
  EXPECT_FALSE(model_.isLoading());
  EXPECT_FALSE(model_.isFetching());
  EXPECT_EQ(model_.error(), PagedListError::load);
  model_.loadPage();
  EXPECT_EQ(source_.requests.size(), 2u) << "a failed load does not block the next one";
}

TEST_F(PagedTableModelTest, SelectionIsByIdentityAndOutlivesReloads) {
  QSignalSpy edited(&model_, &PagedTableModel::selectionEdited);
  // With no rows there is nothing to select, and allSelected stays false although no row is
  // unselected.
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedCount(), 0) << "select all on an empty table";
  EXPECT_FALSE(model_.allSelected());

  model_.showList(rows(0, 3), 3, 3);
  model_.toggleSelected(1);
  model_.toggleSelected(2);
  // The second toggle of row 2 takes it out again, leaving u1.
  model_.toggleSelected(2);
  EXPECT_EQ(model_.selectedIdentities(), QStringList{"u1"});

  // Shows u2 and u3, so the selected u1 is out of sight: it counts as selected but not among the
  // shown ones.
  model_.showList(rows(2, 2), 2, 2);
  EXPECT_EQ(model_.selectedShownIdentities(), QStringList{});
  EXPECT_EQ(model_.selectedCount(), 1) << "a row that left the table stays selected";

  model_.showList(rows(0, 3), 3, 3);
  EXPECT_TRUE(model_.data(model_.index(1), PagedTableModel::SelectedRole).toBool());
  // Keeps u1 in its place and appends the missing rows in table order, hence u1, u0, u2.
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedIdentities(), (QStringList{"u1", "u0", "u2"}));
  EXPECT_TRUE(model_.allSelected());
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedCount(), 0);
  // Five toggles were made with rows in the table; the lower bound leaves open whether the one on
  // the empty table is reported too.
  ASSERT_GE(edited.size(), 5);
  // The last edit cleared the selection, and its second argument lists the rows it touched in
  // table order, not in the order they were selected.
  EXPECT_EQ(edited.last().at(1).toStringList(), (QStringList{"u0", "u1", "u2"}));
}

// Each list the source reports reaches the view as the row changes it makes: a further page as rows
// inserted below, a game added, changed or removed as that row alone, so the view keeps its place;
// the answer to a new query, or rows in another order, as a reset.
TEST_F(PagedTableModelTest, ListsReachTheViewAsTheRowChangesTheyMake) {
  // Collects the signals as text in the order they arrive. First and last are inclusive, so
  // "insert 1000-1999" is a thousand rows.
  QStringList log;
  QObject::connect(&model_, &QAbstractItemModel::modelReset, [&] { log << "reset"; });
  QObject::connect(&model_, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
    log << QStringLiteral("insert %1-%2").arg(first).arg(last);
  });
  QObject::connect(&model_, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
    log << QStringLiteral("remove %1-%2").arg(first).arg(last);
  });
  QObject::connect(&model_, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     log << QStringLiteral("change %1-%2").arg(from.row()).arg(to.row());
                   });
  const auto joined = [](std::vector<TableRow> a, const std::vector<TableRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<TableRow> renamed = rows(0, 2000);
  renamed[7].cells["name"] = "Renamed";
  renamed[8].cells["name"] = "Renamed too";
  std::vector<TableRow> lessTwo = renamed;
  // Takes out rows 3 and 4, then the last one, so three rows go in two separate ranges and 1997
  // remain.
  lessTwo.erase(lessTwo.begin() + 3, lessTwo.begin() + 5);
  lessTwo.erase(lessTwo.end() - 1);
  std::vector<TableRow> reversed = lessTwo;
  std::reverse(reversed.begin(), reversed.end());

  enum class Asked { nothing, firstPage, furtherPage };
  struct Case {
    const char* what;
    Asked asked;
    std::vector<TableRow> list;
    QStringList changes;
  };
  // The cases build on each other: every list is compared with the one the case before it left, so
  // their order matters. Removals are expected from the bottom up, because taking out 3-4 first
  // would shift row 1999 to 1997. The last case repeats the list already shown and still expects a
  // reset, since a first page was asked for.
  const std::vector<Case> cases = {
      {"the first page", Asked::firstPage, rows(0, 1000), {"reset"}},
      {"a further page", Asked::furtherPage, rows(0, 2000), {"insert 1000-1999"}},
      {"a game added at the top", Asked::nothing, joined(rows(-1, 1), rows(0, 2000)), {"insert 0-0"}},
      {"it leaves again", Asked::nothing, rows(0, 2000), {"remove 0-0"}},
      {"two rows changed", Asked::nothing, renamed, {"change 7-8"}},
      {"three rows removed", Asked::nothing, lessTwo, {"remove 1999-1999", "remove 3-4"}},
      {"the same rows", Asked::nothing, lessTwo, {}},
      {"another order", Asked::nothing, reversed, {"reset"}},
      {"a new query's answer", Asked::firstPage, reversed, {"reset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asked before the log is cleared, so signals sent by the asking itself are not counted.
    if (c.asked != Asked::nothing) model_.loadPage(c.asked == Asked::firstPage);
    log.clear();
    // The total of 5000 stays above every list here, so the model still has more to load when a
    // further page is asked for.
    model_.showList(c.list, 5000, std::int64_t(c.list.size()));
    EXPECT_EQ(log, c.changes);
    // Stops the test on a wrong count, since the loop below indexes the model's rows by the
    // expected size.
    ASSERT_EQ(model_.rowCount(), int(c.list.size()));
    for (std::size_t i = 0; i < c.list.size(); ++i) {
      ASSERT_EQ(model_.rows()[i].identity, c.list[i].identity) << i;
      ASSERT_EQ(model_.rows()[i].cells, c.list[i].cells) << i;
    }
  }
}

}  // namespace
}  // namespace qv
