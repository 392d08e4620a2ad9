#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QMetaObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "domain/value/date_time.h"
#include "tests/support/app_window_fixture.h"

namespace qv {

using testing::itemsNamed;
using testing::qmlProblems;

inline DateTime daysAgoAtNoon(int days) {
  // Noon keeps the day whatever a daylight-saving change moves.
  const auto today = DateTime::now().toLocal().fields();
  const std::int64_t noon = DateTime::local(today.year, today.month, today.day, 12).millisecondsSinceEpoch();
  return DateTime::fromMillisecondsSinceEpoch(noon - std::int64_t(days) * 86'400'000);
}

// The aggregated statistics in the app's window over a store holding three months of X01 and Cricket
// games of four players: chooser, search, selection, the page's ranges, views and start scores. With
// QUORVEL_SCREENSHOT_DIR set (under a real display) it also writes the screens it passes.
class AggStatsWindowTest : public testing::AppWindowFixture {
 protected:
  static QObject* chooser() { return waitShown("aggStatsChooser")->property("chooser").value<QObject*>(); }
  static QObject* page() { return waitShown("aggStatsPage")->property("face").value<QObject*>(); }
  // Opens a chooser of its own, loaded now: not one still shown from an earlier visit.
  static void openNewChooser() {
    const QList<QQuickItem*> before = itemsNamed(rootItem(), "aggStatsChooser");
    go("/participants-agg-stats");
    ASSERT_TRUE(testing::waitUntil([&] {
      QQuickItem* now = shown("aggStatsChooser");
      return now && !before.contains(now);
    }));
  }
  static QAbstractItemModel* currentTable() {
    return qobject_cast<QAbstractItemModel*>(chooser()->property("currentTable").value<QObject*>());
  }
  static int rowOf(QAbstractItemModel* list, const QString& name) {
    const int role = list->roleNames().key("name");
    for (int row = 0; row < list->rowCount(); ++row) {
      if (list->index(row, 0).data(role).toString() == name) return row;
    }
    return -1;
  }
  static void select(const QString& name) {
    QAbstractItemModel* list = currentTable();
    ASSERT_TRUE(testing::waitUntil([&] { return rowOf(list, name) >= 0; })) << name.toStdString();
    QMetaObject::invokeMethod(list, "toggleSelected", Q_ARG(int, rowOf(list, name)));
  }
  // The value of a Cricket or Around-the-clock panel's row, by participant and label key.
  static QString figure(const QString& participant, const QString& labelKey) {
    for (const QVariant& panel : page()->property("panels").toList()) {
      const QVariantMap map = panel.toMap();
      if (map.value("title").toString() != participant) continue;
      for (const QVariant& row : map.value("rows").toList()) {
        if (row.toMap().value("labelKey").toString() == labelKey)
          return row.toMap().value("value").toString();
      }
    }
    return "(none)";
  }
  // The value an X01 panel shows beside the text of a label key (with " (min/avg/max)" for such rows),
  // as drawn.
  static QString shownFigure(const QString& participant, const QString& labelKey,
                             const QString& suffix = {}) {
    QObject* l10n = singleton("Quorvel.L10n", "L10n");
    const QString label = l10n->property(labelKey.toUtf8().constData()).toString() + suffix;
    QQuickItem* panels = shown("x01Panels");
    for (QQuickItem* title : itemsNamed(panels, "panelTitle")) {
      if (title->property("text").toString() != participant) continue;
      QQuickItem* panel = title->parentItem()->parentItem();
      for (QQuickItem* name : itemsNamed(panel, "statLabel")) {
        if (name->property("text").toString() != label) continue;
        return itemsNamed(name->parentItem(), "statValue").value(0)->property("text").toString();
      }
    }
    return "(none)";
  }
};

}  // namespace qv
