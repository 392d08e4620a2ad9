#pragma once

#include <QObject>
#include <QString>

namespace qv {

// The app's pictograms as SVG path data on a 24 x 24 grid, drawn by the QML icon component:
// stroked 2 wide with round ends, or filled where filled() says so. An unknown name has an empty
// path (nothing is drawn). Icons that point along the line (forward, back, undo) are drawn mirrored
// where the line runs right to left, as mirrors() says.
class IconSet : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  Q_INVOKABLE static QString path(const QString& name);
  Q_INVOKABLE static bool filled(const QString& name);
  Q_INVOKABLE static bool mirrors(const QString& name);
};

}  // namespace qv
