#include "ui/pointer_motion.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace qv {

PointerMotion::PointerMotion(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool PointerMotion::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove || !watched->isWindowType()) return false;
  // A window may be told of a move to where the pointer already is (as it enters, or when the
  // platform repeats the last position): only a new position is a move.
  const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
  if (at == last_) return false;
  last_ = at;
  Q_EMIT moved();
  return false;
}

}  // namespace qv
