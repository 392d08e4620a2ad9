#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "tests/support/qt_test_app.h"

namespace qv::testing {

// A press and release of the pointer at `at` in the window, as a real window receives them.
inline void tapAt(QQuickWindow* window, QPoint at) {
  QTest::mouseMove(window, at);
  QTest::mousePress(window, Qt::LeftButton, {}, at);
  processEventsFor(20);
  QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  processEventsFor(20);
}

// A tap on the middle of `item`.
inline void tapItem(QQuickWindow* window, QQuickItem* item) {
  // A dialog shown a moment ago is laid out in its first frame, which a busy machine may not have
  // drawn yet: its rows and layouts place their items now, so the press lands where the item is.
  QList<QQuickItem*> ancestors;
  for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) ancestors.prepend(at);
  for (QQuickItem* at : ancestors) at->ensurePolished();
  tapAt(window, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// A tap at the top of the window, beside a dialog's box and clear of the bar's buttons.
inline void tapBesideDialog(QQuickWindow* window) {
  tapAt(window, QPoint(window->width() / 2, 6));
  processEventsFor(300);
}

}  // namespace qv::testing
