/*
 * Translates key presses into number pad keys and tells when the focus is in a text field, where
 * typing should stay.
 */
#include "screens/game/x01_keyboard_input.h"

namespace qv {

std::optional<int> x01PadKeyFor(const X01KeyPress& press) {
  // The keypad modifier is left out on purpose: digits typed on the numeric keypad carry it and
  // must pass.
  constexpr Qt::KeyboardModifiers held =
      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier;
  if (press.modifiers.testAnyFlags(held)) return std::nullopt;
  if (press.key >= Qt::Key_0 && press.key <= Qt::Key_9) return press.key - Qt::Key_0;
  switch (press.key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return kX01PadRemove;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!press.autoRepeat) return kX01PadEnter;
      break;
    case Qt::Key_Space:
      if (!press.autoRepeat) return kX01PadCheck;
      break;
    default:
      break;
  }
  return std::nullopt;
}

bool isInsideTextField(const QObject* focusItem) {
  for (const QObject* item = focusItem; item != nullptr; item = item->parent()) {
    // Matched by class name, since these Qt Quick types are private.
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return true;
  }
  return false;
}

}  // namespace qv
