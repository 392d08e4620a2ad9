#pragma once

#include <QObject>
#include <QQmlEngine>

#include "platform/router/route_stack_model.h"
#include "platform/router/router.h"
#include "settings/app_settings_face.h"
#include "ui/context.h"
#include "ui/icon_set.h"
#include "ui/navigation.h"
#include "ui/status_toast.h"
#include "ui/theme/app_theme.h"

// The types of the module Quorvel.Ui, declared here rather than in their classes: each singleton is
// the current context (UiContext::current()) or one of its parts, which the context keeps owning (a
// class declared a singleton itself would be made by its default constructor).
namespace qv::ui_qml {

struct AppUiSingleton {
  Q_GADGET
  QML_FOREIGN(qv::UiContext)
  QML_NAMED_ELEMENT(AppUi)
  QML_SINGLETON

 public:
  static UiContext* create(QQmlEngine*, QJSEngine*) { return UiContext::current(); }
};

struct AppThemeSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppTheme)
  QML_NAMED_ELEMENT(AppTheme)
  QML_SINGLETON

 public:
  static AppTheme* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->theme(); }
};

struct AppRouterSingleton {
  Q_GADGET
  QML_FOREIGN(qv::Router)
  QML_NAMED_ELEMENT(AppRouter)
  QML_SINGLETON

 public:
  static Router* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->router(); }
};

struct NavigationSingleton {
  Q_GADGET
  QML_FOREIGN(qv::Navigation)
  QML_NAMED_ELEMENT(Navigation)
  QML_SINGLETON

 public:
  static Navigation* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->navigation(); }
};

struct StatusToastSingleton {
  Q_GADGET
  QML_FOREIGN(qv::StatusToast)
  QML_NAMED_ELEMENT(StatusToast)
  QML_SINGLETON

 public:
  static StatusToast* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->toast(); }
};

struct IconsSingleton {
  Q_GADGET
  QML_FOREIGN(qv::IconSet)
  QML_NAMED_ELEMENT(Icons)
  QML_SINGLETON

 public:
  static IconSet* create(QQmlEngine*, QJSEngine*) { return &UiContext::current()->icons(); }
};

// Only once start-up has run: the pages that read it exist only then.
struct AppSettingsSingleton {
  Q_GADGET
  QML_FOREIGN(qv::AppSettingsFace)
  QML_NAMED_ELEMENT(AppSettings)
  QML_SINGLETON

 public:
  static AppSettingsFace* create(QQmlEngine*, QJSEngine*) { return UiContext::current()->settings(); }
};

struct RouteStackModelType {
  Q_GADGET
  QML_FOREIGN(qv::RouteStackModel)
  QML_NAMED_ELEMENT(RouteStackModel)
  QML_UNCREATABLE("made by the router")
};

}  // namespace qv::ui_qml
