#pragma once

#include <QObject>
#include <optional>

namespace qv {

// The number pad's keys as the keyboard reaches them; the values double as the flashed key of the
// pad (none = -1).
enum X01PadKey : int { kX01PadNone = -1, kX01PadCheck = 10, kX01PadEnter = 11, kX01PadRemove = 12 };

struct X01KeyPress {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  bool autoRepeat = false;
};

// The pad key a key press stands for: digits (main rows or keypad) and Backspace/Delete also when
// repeated, Enter and Space only on the first press; none with Control, Alt, Meta or Shift held.
std::optional<int> x01PadKeyFor(const X01KeyPress& press);

// Whether `focusItem` is a text field or lies inside one: typing there never reaches the pad.
bool isInsideTextField(const QObject* focusItem);

}  // namespace qv
