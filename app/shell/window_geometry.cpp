#include "app/shell/window_geometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QVariant>
#include <QWindow>
#include <algorithm>

namespace qv {
namespace {

// A stored preference key: it must never change.
constexpr char kGeometryKey[] = "window/geometry";

// Coordinates in 64 bits: a saved rectangle may be near the ends of int, where QRect's own
// width() and intersections overflow.
struct Span {
  qint64 left, top, width, height;
};

Span spanOf(const QRect& rect) {
  return {rect.left(), rect.top(), qint64(rect.right()) - rect.left() + 1,
          qint64(rect.bottom()) - rect.top() + 1};
}

qint64 overlap(const Span& a, const Span& b) {
  const qint64 w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const qint64 h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

QRect fitWindowGeometry(const QRect& saved, const QList<QRect>& screens, QSize fallback, QSize minimum) {
  if (screens.isEmpty()) return QRect(saved.topLeft(), fallback);
  const Span wanted = spanOf(saved);
  const bool anyScreenHolds = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
    return wanted.width <= screen.width() && wanted.height <= screen.height();
  });
  const bool sizeDropped = wanted.width <= 0 || wanted.height <= 0 || !anyScreenHolds;

  QRect screen = screens.first();
  qint64 best = 0;
  for (const QRect& candidate : screens) {
    if (const qint64 area = overlap(wanted, spanOf(candidate)); area > best) {
      best = area;
      screen = candidate;
    }
  }
  if (sizeDropped) screen = screens.first();

  QSize size = sizeDropped ? fallback : QSize(int(wanted.width), int(wanted.height));
  size = size.expandedTo(minimum).boundedTo(screen.size());
  if (sizeDropped || best == 0) {
    QRect centred(QPoint(0, 0), size);
    centred.moveCenter(screen.center());
    return centred;
  }
  const qint64 x = std::clamp<qint64>(wanted.left, screen.left(), qint64(screen.right()) - size.width() + 1);
  const qint64 y = std::clamp<qint64>(wanted.top, screen.top(), qint64(screen.bottom()) - size.height() + 1);
  return QRect(QPoint(int(x), int(y)), size);
}

void restoreWindowGeometry(QWindow& window) {
  const QVariant stored = QSettings().value(QLatin1String(kGeometryKey));
  if (!stored.isValid()) return;
  // A saved geometry without a size is fitted too: its size is dropped for the window's own, which
  // then lies within the screen like any other.
  const QRect saved = stored.toRect();
  QList<QRect> screens;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
  }
  window.setGeometry(fitWindowGeometry(saved, screens, window.size(), window.minimumSize()));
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
