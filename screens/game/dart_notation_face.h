#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace qv {

// The dart texts the per-dart pads show, written as everywhere else in the app. A ring is the value
// of DartPadMultiplier.qml: 0 single, 1 double, 2 treble (anything else counts as a single).
class DartNotationFace : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(DartNotation)
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "T20", "D16", "Bull" (double 25), "25", "7", "0".
  Q_INVOKABLE static QString dartLabel(int number, int ring);
  // "D", "T", or "" for a single.
  Q_INVOKABLE static QString prefix(int ring);
};

}  // namespace qv
