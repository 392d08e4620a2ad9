#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWindow;

namespace qv {

// The main window's size and position across runs, kept in the preferences (QSettings). UI thread
// only.
//   fitWindowGeometry: `saved` fitted to the screens there are now (their available areas, the
//     primary one first): it goes on the screen it overlaps most (the primary one when none) and is
//     made to lie within it, smaller when it is larger than that screen. A size that no screen could
//     hold is dropped: the window's own size `fallback` is fitted instead, centred on the primary
//     screen. Never fails, whatever the numbers (a damaged preferences file may hold any).
//   restoreWindowGeometry: takes the saved geometry, fitted, when there is one.
//   saveWindowGeometry: saves the window's current geometry.
//   keepWindowGeometry: restores now and saves when the window closes and when the app quits.
QRect fitWindowGeometry(const QRect& saved, const QList<QRect>& screens, QSize fallback, QSize minimum);
void restoreWindowGeometry(QWindow& window);
void saveWindowGeometry(const QWindow& window);
void keepWindowGeometry(QWindow& window);

}  // namespace qv
