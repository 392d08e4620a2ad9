#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWindow>

namespace qv {

// Tells when the pointer or a finger presses `window` outside `area` (in the window's coordinates)
// while `enabled`. A sheet that is not interactive, so that a drag in it never pulls it shut, gets
// no close on a press outside from Controls: it closes itself on `pressed`. It only watches: the
// press goes on to the window as before (a modal popup's scrim still swallows it). UI thread only.
class OutsidePress : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)
  Q_PROPERTY(QRectF area MEMBER area_ NOTIFY areaChanged)
  Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY enabledChanged)

 public:
  explicit OutsidePress(QObject* parent = nullptr) : QObject(parent) {}

  QWindow* window() const { return window_; }
  void setWindow(QWindow* window);

 signals:
  void windowChanged();
  void areaChanged();
  void enabledChanged();
  void pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> window_;
  QRectF area_;
  bool enabled_ = true;
};

}  // namespace qv
