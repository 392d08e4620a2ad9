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
  QSettings().remove("window/geometry");
}

}  // namespace
}  // namespace qv
