#include "ui/outside_press.h"

#include <QMouseEvent>
#include <QTouchEvent>

namespace qv {

void OutsidePress::setWindow(QWindow* window) {
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
  Q_EMIT windowChanged();
}

bool OutsidePress::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || !enabled_) return false;
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin) return false;
  // A touch the platform also sends as a mouse press is one press: only the touch counts.
  auto* pointer = static_cast<QPointerEvent*>(event);
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->source() != Qt::MouseEventNotSynthesized)
    return false;
  if (pointer->pointCount() == 0 || area_.contains(pointer->point(0).scenePosition())) return false;
  Q_EMIT pressed();
  return false;
}

}  // namespace qv
