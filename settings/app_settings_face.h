/*
 * Lets QML bind to the app settings. The getters read the controller's current state on each call,
 * so the face holds no copy that could go stale. An invokable only queues a wish: its property
 * shows the new value once the controller has emitted it.
 */
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "settings/app_settings_controller.h"

namespace qv {

// AppSettingsController for QML: the state as read-only properties (enums as their indexes in
// declaration order) and invokables that only add events; an index outside its enum is ignored.
// Keeps the controller alive; UI thread only.
class AppSettingsFace : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
  Q_PROPERTY(int themeMode READ themeMode NOTIFY changed)
  Q_PROPERTY(int themePalette READ themePalette NOTIFY changed)
  Q_PROPERTY(QString languageCode READ languageCode NOTIFY changed)
  Q_PROPERTY(int botScoringSpeed READ botScoringSpeed NOTIFY changed)
  Q_PROPERTY(bool showTutorial READ showTutorial NOTIFY changed)
  Q_PROPERTY(int defaultGameConfigMode READ defaultGameConfigMode NOTIFY changed)
  Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)

 public:
  explicit AppSettingsFace(std::shared_ptr<AppSettingsController> controller, QObject* parent = nullptr);

  const AppSettingsState& state() const { return controller_->state(); }
  AppSettingsController& controller() { return *controller_; }

  QString versionText() const;
  // The same number that setThemeMode() takes, so QML can hand a property value back unchanged.
  // The other enum properties pair with their setters in the same way.
  int themeMode() const { return int(state().themeMode); }
  int themePalette() const { return int(state().themePalette); }
  QString languageCode() const;
  int botScoringSpeed() const { return int(state().botScoringSpeed); }
  bool showTutorial() const { return state().showTutorial; }
  int defaultGameConfigMode() const { return int(state().defaultGameConfigMode); }
  bool isLoaded() const { return state().isLoaded; }

  Q_INVOKABLE void setThemeMode(int index);
  Q_INVOKABLE void setThemePalette(int index);
  Q_INVOKABLE void setLanguage(const QString& languageCode);
  Q_INVOKABLE void setBotScoringSpeed(int index);
  Q_INVOKABLE void setShowTutorial(bool show);
  Q_INVOKABLE void setDefaultGameConfigMode(int index);

 Q_SIGNALS:
  // Carries no hint of which field changed, so every property bound to it is read again.
  void changed();

 private:
  std::shared_ptr<AppSettingsController> controller_;
  // Declared after controller_ and therefore destroyed before it, while the controller is still
  // alive. Keep this order.
  Subscription subscription_;
};

}  // namespace qv
