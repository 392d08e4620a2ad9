#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <atomic>
#include <memory>

#include "tests/support/qt_test_app.h"

namespace qv::testing {

// Runs the event loop until the window has drawn a frame of what it holds now: one synchronized
// after this call (the scene graph takes the items' state while the UI thread waits) and then shown.
// A busy machine may take long for it; nothing else tells when the player sees a change.
inline bool waitForFrame(QQuickWindow* window) {
  struct Progress {
    std::atomic<bool> synced{false};
    std::atomic<bool> shown{false};
  };
  const auto progress = std::make_shared<Progress>();
  // Direct: the threaded render loop emits both on its own thread.
  const QMetaObject::Connection synced = QObject::connect(
      window, &QQuickWindow::beforeSynchronizing, window, [progress] { progress->synced = true; },
      Qt::DirectConnection);
  const QMetaObject::Connection shown = QObject::connect(
      window, &QQuickWindow::frameSwapped, window,
      [progress] {
        if (progress->synced) progress->shown = true;
      },
      Qt::DirectConnection);
  window->update();
  const bool drawn = waitUntil([&] { return progress->shown.load(); });
  QObject::disconnect(synced);
  QObject::disconnect(shown);
  return drawn;
}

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
