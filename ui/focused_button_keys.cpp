/*
 * Filters the window's key events and turns an Enter meant for a focused button into a Space sent
 * to that button. One keystroke passes through in three steps: the shortcut override claims it,
 * the press picks the button and remembers it, and the release goes to the remembered button even
 * if the focus has moved meanwhile.
 */
#include "ui/focused_button_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace qv {
namespace {

// The keypad's Enter carries KeypadModifier, so that one is masked out; with Shift, Ctrl or Alt
// held the key is left alone.
bool isEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The focused item when it is a button that shows its focus and may be pressed.
QObject* focusedButton(QWindow* window) {
  QObject* item = window->focusObject();
  if (item == nullptr || !item->property("visualFocus").toBool()) return nullptr;
  if (!item->property("enabled").toBool() || !item->property("visible").toBool()) return nullptr;
  const bool button =
      item->inherits("QQuickAbstractButton") || item->metaObject()->indexOfMethod("pressByKey()") >= 0;
  return button ? item : nullptr;
}

}  // namespace

void FocusedButtonKeys::setWindow(QWindow* window) {
  if (window == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  if (window_) window_->installEventFilter(this);
  Q_EMIT windowChanged();
}

bool FocusedButtonKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Taken before any window shortcut for Enter (a dialog's default button) can fire.
      auto* key = static_cast<QKeyEvent*>(event);
      if (!isEnter(*key) || focusedButton(window_) == nullptr) return false;
      // Accepting the override makes Qt deliver the key as an ordinary press, handled below.
      key->accept();
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!isEnter(*key)) return false;
      // Auto-repeats stay with the button that took the first press, so holding Enter does not
      // press a button that gains the focus later.
      QObject* button = key->isAutoRepeat() && pressed_ ? pressed_.data() : focusedButton(window_);
      if (button == nullptr) return false;
      pressed_ = button;
      QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                      key->isAutoRepeat());
      QCoreApplication::sendEvent(button, &space);
      return true;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Without a remembered press, or once that button is destroyed, the release goes on to the
      // window.
      if (!isEnter(*key) || !pressed_) return false;
      QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                      key->isAutoRepeat());
      // Copied first, because the final release clears the member before the event is sent.
      QObject* button = pressed_;
      if (!key->isAutoRepeat()) pressed_ = nullptr;
      QCoreApplication::sendEvent(button, &space);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qv
