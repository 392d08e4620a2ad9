#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointF>

namespace qv {

// Tells when the pointer really moves in any of the app's windows. An item that slides or pops in
// under a resting pointer is hovered too, by the hover Qt Quick sends on each frame at the pointer's
// last position, which never comes as a move to the window: a hover tooltip waits for `moved` after
// its control was hovered, so none opens over a page that has just come in. Made by the engine for
// its lifetime; UI thread only.
class PointerMotion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit PointerMotion(QObject* parent = nullptr);

 signals:
  // Sent before the window delivers the move to its items.
  void moved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointF last_{-1, -1};
};

}  // namespace qv
