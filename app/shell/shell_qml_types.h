#pragma once

#include <QObject>
#include <QQmlEngine>

#include "app/shell/app_shell.h"

// The type of the module Quorvel.Shell, declared here rather than in its class: the singleton is the
// current shell (AppShell::current()), which a class declared a singleton itself would not be.
namespace qv::shell_qml {

struct AppShellSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppShell)
  QML_NAMED_ELEMENT(AppShell)
  QML_SINGLETON

 public:
  static AppShell* create(QQmlEngine*, QJSEngine*) { return AppShell::current(); }
};

}  // namespace qv::shell_qml
