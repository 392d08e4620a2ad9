#pragma once

#include <QQmlEngine>

#include "l10n/qml/l10n_qml.h"
#include "ui/context.h"

namespace qv {

// The texts of the current language as the singleton L10n of the module Quorvel.L10n: the current
// context's (UiContext::current()), which keeps ownership.
struct L10nSingleton {
  Q_GADGET
  QML_FOREIGN(qv::L10nQml)
  QML_NAMED_ELEMENT(L10n)
  QML_SINGLETON

 public:
  static L10nQml* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->l10n(); }
};

}  // namespace qv
