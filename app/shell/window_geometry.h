#pragma once

class QWindow;

namespace qv {

// The main window's size and position across runs, kept in the preferences (QSettings). UI thread
// only.
//   restoreWindowGeometry: takes the saved geometry when there is one; a position that lies on no
//     screen any more keeps the size and centres the window on the primary screen.
//   saveWindowGeometry: saves the window's current geometry.
//   keepWindowGeometry: restores now and saves when the window closes and when the app quits.
void restoreWindowGeometry(QWindow& window);
void saveWindowGeometry(const QWindow& window);
void keepWindowGeometry(QWindow& window);

}  // namespace qv
