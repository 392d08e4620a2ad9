#include "app/shell/window_geometry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

TEST(WindowGeometryTest, TheNextStartTakesTheLastSizeAndPosition) {
  testing::ensureQtApplication();
  QSettings().remove("window/geometry");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect last(screen.x() + 40, screen.y() + 30, 520, 490);
  {
    QWindow first;
    first.resize(700, 500);
    keepWindowGeometry(first);  // nothing saved yet: the window keeps its own size
    EXPECT_EQ(first.size(), QSize(700, 500));
    first.show();
    first.setGeometry(last);
    ASSERT_TRUE(testing::waitUntil([&] { return first.geometry() == last; }));
    first.close();
  }
  QWindow next;
  next.setMinimumSize(QSize(480, 480));
  restoreWindowGeometry(next);
  EXPECT_EQ(next.geometry(), last);

  // A position on no screen any more keeps the size and comes back onto the primary screen.
  QSettings().setValue("window/geometry", QRect(screen.right() + 5000, screen.bottom() + 5000, 500, 480));
  QWindow moved;
  restoreWindowGeometry(moved);
  EXPECT_EQ(moved.size(), QSize(500, 480));
  EXPECT_TRUE(screen.intersects(moved.geometry()));

  // A size no screen could hold (a damaged file, a monitor long gone) opens at the window's own size.
  QSettings().setValue("window/geometry", QRect(0, 0, 2100000000, 2100000000));
  QWindow huge;
  huge.resize(700, 500);
  restoreWindowGeometry(huge);
  EXPECT_TRUE(screen.contains(huge.geometry())) << huge.geometry().width() << "x" << huge.geometry().height();
  EXPECT_EQ(huge.size(), QSize(700, 500).boundedTo(screen.size()));
  QSettings().remove("window/geometry");
}

// A saved geometry without a size (a window that was never shown, a damaged file) opens the window
// at its own size, never at its minimum, and on the screen.
TEST(WindowGeometryTest, ASavedGeometryWithoutASizeOpensAtTheWindowsOwnSizeOnTheScreen) {
  testing::ensureQtApplication();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize own(screen.width() + 300, 760);
  for (const QRect& saved : {QRect(30, 40, 0, 0), QRect(0, 0, 0, 0), QRect(30, 40, 0, 500),
                             QRect(30, 40, 700, 0), QRect(30, 40, -5, -5)}) {
    SCOPED_TRACE(QString("%1,%2 %3x%4")
                     .arg(saved.x())
                     .arg(saved.y())
                     .arg(saved.width())
                     .arg(saved.height())
                     .toStdString());
    QSettings().setValue("window/geometry", saved);
    QWindow window;
    window.resize(own);
    window.setMinimumSize(QSize(480, 480));
    keepWindowGeometry(window);
    EXPECT_EQ(window.size(), own.boundedTo(screen.size()));
    EXPECT_TRUE(screen.contains(window.geometry()));
  }
  QSettings().remove("window/geometry");
}

// Two screens side by side, the primary one first, below a 40-pixel panel; a minimum of 480x480.
TEST(WindowGeometryTest, ASavedGeometryIsFittedToTheScreenItOpensOn) {
  const QList<QRect> screens = {QRect(0, 40, 1280, 760), QRect(1280, 0, 1920, 1080)};
  const QSize fallback(1100, 760);
  const QSize minimum(480, 480);
  const struct {
    const char* name;
    QRect saved;
    QRect fitted;
  } cases[] = {
      {"fits where it was", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
      {"on the second screen", QRect(1400, 50, 1000, 700), QRect(1400, 50, 1000, 700)},
      {"partly off the right edge, moved in", QRect(2900, 500, 400, 500), QRect(2720, 500, 480, 500)},
      {"under the panel, moved down", QRect(10, 0, 600, 500), QRect(10, 40, 600, 500)},
      {"larger than its screen, made to fit it", QRect(-50, 40, 1900, 700), QRect(0, 40, 1280, 700)},
      {"on no screen, centred on the primary one", QRect(-9000, -9000, 600, 500), QRect(340, 170, 600, 500)},
      {"a size no screen holds, dropped", QRect(0, 0, 3000, 2000), QRect(90, 40, 1100, 760)},
      {"huge", QRect(0, 0, 2100000000, 2100000000), QRect(90, 40, 1100, 760)},
      {"huge and far", QRect(2000000000, -2000000000, 100000000, 100000000), QRect(90, 40, 1100, 760)},
      {"empty", QRect(5, 5, 0, 0), QRect(90, 40, 1100, 760)},
      {"below the minimum", QRect(100, 100, 200, 100), QRect(100, 100, 480, 480)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect fitted = fitWindowGeometry(c.saved, screens, fallback, minimum);
    EXPECT_EQ(fitted, c.fitted) << fitted.x() << "," << fitted.y() << " " << fitted.width() << "x"
                                << fitted.height();
  }
}

}  // namespace
}  // namespace qv
