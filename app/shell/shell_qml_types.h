#pragma once

#include <QObject>
#include <QQmlEngine>

#include "app/routing/match_leave_hook.h"
#include "app/routing/route_navigator.h"
#include "app/settings/app_settings_face.h"
#include "app/shell/app_shell.h"
#include "app/shell/icon_set.h"
#include "app/shell/status_toast.h"
#include "app/theme/app_theme.h"
#include "platform/router/route_stack_model.h"
#include "platform/router/router.h"

// The types of the module Quorvel.Shell, declared here rather than in their classes: each
// singleton is the current shell (AppShell::current()) or one of its parts, which the shell keeps
// owning (a class declared a singleton itself would be made by its default constructor).
namespace qv::shell_qml {

struct AppShellSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppShell)
  QML_NAMED_ELEMENT(AppShell)
  QML_SINGLETON

 public:
  static AppShell* create(QQmlEngine*, QJSEngine*) { return AppShell::current(); }
};

struct AppThemeSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppTheme)
  QML_NAMED_ELEMENT(AppTheme)
  QML_SINGLETON

 public:
  static AppTheme* create(QQmlEngine*, QJSEngine*) { return &AppShell::current()->theme(); }
};

struct AppRouterSingleton {
  Q_GADGET
  QML_FOREIGN(qv::Router)
  QML_NAMED_ELEMENT(AppRouter)
  QML_SINGLETON

 public:
  static Router* create(QQmlEngine*, QJSEngine*) { return &AppShell::current()->router(); }
};

struct NavigationSingleton {
  Q_GADGET
  QML_FOREIGN(qv::RouteNavigator)
  QML_NAMED_ELEMENT(Navigation)
  QML_SINGLETON

 public:
  static RouteNavigator* create(QQmlEngine*, QJSEngine*) { return &AppShell::current()->navigator(); }
};

struct StatusToastSingleton {
  Q_GADGET
  QML_FOREIGN(qv::StatusToast)
  QML_NAMED_ELEMENT(StatusToast)
  QML_SINGLETON

 public:
  static StatusToast* create(QQmlEngine*, QJSEngine*) { return &AppShell::current()->toast(); }
};

struct IconsSingleton {
  Q_GADGET
  QML_FOREIGN(qv::IconSet)
  QML_NAMED_ELEMENT(Icons)
  QML_SINGLETON

 public:
  static IconSet* create(QQmlEngine*, QJSEngine*) { return &AppShell::current()->icons(); }
};

// Only once start-up has run: the pages that read it exist only then.
struct AppSettingsSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppSettingsFace)
  QML_NAMED_ELEMENT(AppSettings)
  QML_SINGLETON

 public:
  static AppSettingsFace* create(QQmlEngine*, QJSEngine*) { return AppShell::current()->settings(); }
};

struct RouteStackModelType {
  Q_GADGET
  QML_FOREIGN(qv::RouteStackModel)
  QML_NAMED_ELEMENT(RouteStackModel)
  QML_UNCREATABLE("made by the router")
};

struct RouteMenuModelType {
  Q_GADGET
  QML_FOREIGN(qv::RouteMenuModel)
  QML_NAMED_ELEMENT(RouteMenuModel)
  QML_UNCREATABLE("made by the navigator")
};

struct LeaveMatchRequestType {
  Q_GADGET
  QML_FOREIGN(qv::LeaveMatchRequest)
  QML_NAMED_ELEMENT(LeaveMatchRequest)
  QML_UNCREATABLE("made by a match route's leave hook")
};

}  // namespace qv::shell_qml
