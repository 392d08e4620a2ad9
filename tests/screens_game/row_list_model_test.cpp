/*
 * Checks how a list model keyed by one field hands out rows of maps, and how it announces a new
 * list. Each case fills a model through setRows, then either reads it back by role and by index,
 * or calls setRows again and counts the signals that second call sends. The second kind also
 * checks that the model ends up holding the new list, whichever way it was announced.
 */
#include "ui/components/row_list_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

namespace qv {
namespace {

QVariantMap row(const QString& uid, const QString& name) { return {{"uid", uid}, {"name", name}}; }

// roleNames() maps number to name, so this searches it backwards; -1 stands for a name the model
// does not list.
int roleOf(const RowListModel& model, const QByteArray& name) { return model.roleNames().key(name, -1); }

TEST(RowListModel, NamedRolesReadTheFieldsOfEachRowAndModelDataTheWholeRow) {
  RowListModel model(QStringLiteral("uid"), {QStringLiteral("uid"), QStringLiteral("name")});
  model.setRows({row("a", "Ann"), row("b", "Ben")});
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1), roleOf(model, "name")).toString(), "Ben");
  EXPECT_EQ(model.data(model.index(0), roleOf(model, "uid")).toString(), "a");
  EXPECT_EQ(model.data(model.index(0), roleOf(model, "modelData")).toMap(), row("a", "Ann"));
  EXPECT_EQ(model.get(1), row("b", "Ben"));
  EXPECT_TRUE(model.get(2).isEmpty()) << "past the end";
  EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
}

// Rows for the same keys in the same order keep the delegates (only changed rows are told); any
// other list resets the model.
TEST(RowListModel, TheSameKeysUpdateRowsInPlaceAndOtherKeysReset) {
  struct Case {
    const char* what;
    QVariantList next;
    bool reset;
    std::vector<int> changedRows;
    // Follows the number of rows alone: reordering two rows resets the model yet sends no
    // countChanged.
    bool countChanges;
  };
  const std::vector<Case> cases = {
      {"the same rows", {row("a", "Ann"), row("b", "Ben")}, false, {}, false},
      {"one row changed", {row("a", "Ann"), row("b", "Benny")}, false, {1}, false},
      {"two rows changed", {row("a", "Al"), row("b", "Bo")}, false, {0, 1}, false},
      {"reordered", {row("b", "Ben"), row("a", "Ann")}, true, {}, false},
      {"one more", {row("a", "Ann"), row("b", "Ben"), row("c", "Cy")}, true, {}, true},
      {"emptied", {}, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowListModel model(QStringLiteral("uid"), {QStringLiteral("name")});
    model.setRows({row("a", "Ann"), row("b", "Ben")});
    // The spies attach after the first fill, so whatever that fill sends is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &RowListModel::countChanged);
    model.setRows(c.next);
    EXPECT_EQ(resets.size(), c.reset ? 1 : 0);
    std::vector<int> changed;
    // Only the first index of each signal is read, so {0, 1} needs one dataChanged per row; a
    // single signal spanning both rows would give just {0}.
    for (const QList<QVariant>& args : changes) changed.push_back(args.at(0).toModelIndex().row());
    EXPECT_EQ(changed, c.changedRows);
    EXPECT_EQ(counts.size(), c.countChanges ? 1 : 0);
    EXPECT_EQ(model.rows(), c.next);
  }
}

}  // namespace
}  // namespace qv
