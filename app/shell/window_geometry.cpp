#include "app/shell/window_geometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace qv {
namespace {

// A stored preference key: it must never change.
constexpr char kGeometryKey[] = "window/geometry";

bool onSomeScreen(const QRect& geometry) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersects(geometry)) return true;
  }
  return false;
}

}  // namespace

void restoreWindowGeometry(QWindow& window) {
  const QRect saved = QSettings().value(QLatin1String(kGeometryKey)).toRect();
  if (!saved.isValid()) return;
  QRect geometry(saved.topLeft(), saved.size().expandedTo(window.minimumSize()));
  if (!onSomeScreen(geometry)) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      geometry.setSize(geometry.size().boundedTo(screen->availableSize()).expandedTo(window.minimumSize()));
      geometry.moveCenter(screen->availableGeometry().center());
    }
  }
  window.setGeometry(geometry);
}

void saveWindowGeometry(const QWindow& window) {
  QSettings settings;
  settings.setValue(QLatin1String(kGeometryKey), window.geometry());
}

void keepWindowGeometry(QWindow& window) {
  restoreWindowGeometry(window);
  // Closing the window saves; a quit without a close (SIGTERM) saves on the way out.
  QPointer<QWindow> guarded(&window);
  const auto save = [guarded] {
    if (guarded) saveWindowGeometry(*guarded);
  };
  QObject::connect(&window, &QWindow::visibleChanged, &window, [save](bool visible) {
    if (!visible) save();
  });
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window, save);
}

}  // namespace qv
