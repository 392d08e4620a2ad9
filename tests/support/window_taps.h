#pragma once

#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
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

// A tap on the middle of `item`. The offscreen platform's Controls buttons take no press from the
// pointer: a tap on one there is what it is under X11, a click that focuses the button (as every
// button on Linux does), then its click.
inline void tapItem(QQuickWindow* window, QQuickItem* item) {
  // A dialog shown a moment ago is laid out in its first frame, which a busy machine may not have
  // drawn yet: its rows and layouts place their items now, so the press lands where the item is.
  QList<QQuickItem*> ancestors;
  for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) ancestors.prepend(at);
  for (QQuickItem* at : ancestors) at->ensurePolished();
  if (item->inherits("QQuickAbstractButton") && QGuiApplication::platformName() == "offscreen") {
    item->forceActiveFocus(Qt::MouseFocusReason);
    QMetaObject::invokeMethod(item, "clicked");
    processEventsFor(40);
    return;
  }
  tapAt(window, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// A tap at the top of the window, above a dialog's box or a sheet and clear of the bar's buttons.
// Nor does the offscreen overlay take it: there a popup that a press outside closes
// (Popup.CloseOnPressOutside) closes as the tap under X11 closes it.
inline void tapAbovePopups(QQuickWindow* window, QQuickItem* overlay) {
  tapAt(window, QPoint(window->width() / 2, 6));
  if (QGuiApplication::platformName() == "offscreen") {
    constexpr int kCloseOnPressOutside = 0x1;
    for (QQuickItem* item : overlay->childItems()) {
      QObject* popup = item->parent();
      if (item->isVisible() && popup != nullptr && popup->inherits("QQuickPopup") &&
          popup->property("modal").toBool() &&
          (popup->property("closePolicy").toInt() & kCloseOnPressOutside))
        QMetaObject::invokeMethod(popup, "close");
    }
  }
  processEventsFor(300);
}

}  // namespace qv::testing
