#include "tables/paged_table_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

class RecordingSource final : public PagedTableSource {
 public:
  bool canLoad() const override { return ready; }
  void requestPage(const TablePageRequest& request) override { requests.push_back(request); }

  bool ready = true;
  std::vector<TablePageRequest> requests;
};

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

  RecordingSource source_;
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

  model_.showList(rows(0, 1000), 2500, 1000);
  EXPECT_FALSE(model_.isLoading());
  EXPECT_TRUE(model_.hasMore());

  model_.loadPage();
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
    const TablePageRequest& request = source_.requests.back();
    EXPECT_EQ(request.offset, 0);
    const auto* conditions = request.filters.get("name");
    ASSERT_EQ(conditions != nullptr, c.conditionExpected) << c.text.toStdString();
    if (!conditions) continue;
    ASSERT_EQ(conditions->size(), 1u);
    EXPECT_EQ(conditions->front().kind, FilterKind::contains);
    EXPECT_EQ(std::get<std::string>(conditions->front().value), c.text.toStdString());
    EXPECT_EQ(conditions->front().caseSensitive, c.caseSensitive);
  }
  model_.showList(rows(0, 1000), 1500, 1000);
  model_.search("name", "P", false);
  model_.showList(rows(0, 1000), 1200, 1000);
  EXPECT_TRUE(model_.hasMore()) << "load-more pages within a filter too";
}

TEST_F(PagedTableModelTest, WaitsForTheUserAndStopsTheSpinnerOnAFailure) {
  source_.ready = false;
  model_.loadPage(true);
  EXPECT_TRUE(source_.requests.empty());
  EXPECT_TRUE(model_.isLoading());
  source_.ready = true;
  model_.loadPage(true);
  model_.showList({}, 0, 0, PagedListError::load);
  EXPECT_FALSE(model_.isLoading());
  EXPECT_FALSE(model_.isFetching());
  EXPECT_EQ(model_.error(), PagedListError::load);
  model_.loadPage();
  EXPECT_EQ(source_.requests.size(), 2u) << "a failed load does not block the next one";
}

TEST_F(PagedTableModelTest, SelectionIsByIdentityAndOutlivesReloads) {
  QSignalSpy edited(&model_, &PagedTableModel::selectionEdited);
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedCount(), 0) << "select all on an empty table";
  EXPECT_FALSE(model_.allSelected());

  model_.showList(rows(0, 3), 3, 3);
  model_.toggleSelected(1);
  model_.toggleSelected(2);
  model_.toggleSelected(2);
  EXPECT_EQ(model_.selectedIdentities(), QStringList{"u1"});

  model_.showList(rows(2, 2), 2, 2);
  EXPECT_EQ(model_.selectedShownIdentities(), QStringList{});
  EXPECT_EQ(model_.selectedCount(), 1) << "a row that left the table stays selected";

  model_.showList(rows(0, 3), 3, 3);
  EXPECT_TRUE(model_.data(model_.index(1), PagedTableModel::SelectedRole).toBool());
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedIdentities(), (QStringList{"u1", "u0", "u2"}));
  EXPECT_TRUE(model_.allSelected());
  model_.toggleSelectAll();
  EXPECT_EQ(model_.selectedCount(), 0);
  ASSERT_GE(edited.size(), 5);
  EXPECT_EQ(edited.last().at(1).toStringList(), (QStringList{"u0", "u1", "u2"}));
}

}  // namespace
}  // namespace qv
