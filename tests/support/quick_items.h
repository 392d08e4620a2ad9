#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "tests/support/gui_app_environment.h"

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

// The first shown item below `root` made from the QML type `type` (its class name up to "_QML").
inline QQuickItem* shownOfType(QQuickItem* root, const char* type) {
  for (QQuickItem* child : root->childItems()) {
    if (!child->isVisible()) continue;
    if (QString::fromLatin1(child->metaObject()->className()).section("_QML", 0, 0) == QLatin1String(type))
      return child;
    if (QQuickItem* found = shownOfType(child, type)) return found;
  }
  return nullptr;
}

}  // namespace qv::testing
