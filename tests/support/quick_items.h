#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace qv::testing {

// The items below `root` named `name`, in tree order. Items made by loaders and repeaters are not
// QObject children of their owner, so the search follows the item tree.
inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) found << child;
    found << itemsNamed(child, name);
  }
  return found;
}

// The QML warnings and errors logged since the recorder was installed (the process's message handler).
inline QStringList& qmlProblems() {
  static QStringList problems;
  return problems;
}
inline void recordQmlProblems(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qml"))) qmlProblems() << message;
}

}  // namespace qv::testing
