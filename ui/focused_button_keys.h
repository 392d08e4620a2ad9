#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace qv {

// Enter (and the keypad's Enter) presses the focused button as Space does, wherever it stands: a
// page, a dialog, a sheet or the drawer. Only a button whose focus shows (`visualFocus`: reached
// with Tab, or a key of our own that took the focus) takes it, so a button last clicked with the
// mouse never answers a typed Enter meant for the page. Buttons are the Controls' buttons and our
// own keys (items with `pressByKey()` that take Space). Declared once in the window; UI thread only.
class FocusedButtonKeys : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  explicit FocusedButtonKeys(QObject* parent = nullptr) : QObject(parent) {}

  QWindow* window() const { return window_; }
  void setWindow(QWindow* window);

 signals:
  void windowChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> window_;
  // The button an Enter went to as Space, which gets the matching release.
  QPointer<QObject> pressed_;
};

}  // namespace qv
