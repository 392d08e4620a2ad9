#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "app/settings/app_settings_face.h"
#include "app/shell/icon_set.h"
#include "app/shell/status_toast.h"
#include "app/theme/app_theme.h"
#include "app/user/user_controller.h"
#include "l10n/qml/l10n_qml.h"
#include "platform/router/router.h"

class QWindow;

namespace qv {

namespace analytics {
class AnalyticsClient;
}

// What the QML side of the app stands on: the texts, the theme, the router, the status toast,
// the icons and, once start-up has run the root, the settings controller's face. It turns each
// settings state into theme, palette and language, reports page views to analytics, and starts
// the upgrade check on the first frame. QML reaches it and its parts as the singletons of the
// module Quorvel.Shell (and L10n of Quorvel.L10n), once registerWithQml() made it the current
// shell. One per process; UI thread only.
class AppShell : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString startupError READ startupError NOTIFY startupChanged)
  Q_PROPERTY(bool started READ isStarted NOTIFY startupChanged)
  // The upgrade checker, once checkForUpgrade() has made it; null before.
  Q_PROPERTY(QObject* upgradeChecker READ upgradeChecker NOTIFY upgradeCheckerChanged)

 public:
  explicit AppShell(QObject* parent = nullptr);
  ~AppShell() override;

  L10nQml& l10n() { return l10n_; }
  AppTheme& theme() { return theme_; }
  Router& router() { return router_; }
  StatusToast& toast() { return toast_; }
  IconSet& icons() { return icons_; }
  AppSettingsFace* settings() { return settings_.get(); }
  UserController* user() { return user_.get(); }

  // Makes this the shell that QML's singletons come from (AppSettings once start() has run). Once
  // per process, before the engine first reads a singleton.
  void registerWithQml();
  // The shell QML reads; null before registerWithQml().
  static AppShell* current();

  // The root's part of start-up: hands the two app-wide controllers to the screens. The user
  // controller is asked for the user at once; the settings controller to load, then to take the
  // version text. Screen views go to `analytics` when it is given (analytics is available).
  void start(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
             const QString& versionText, analytics::AnalyticsClient* analytics);
  // start() without making the settings face QML's.
  void attach(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
              const QString& versionText, analytics::AnalyticsClient* analytics);
  // The store this user had is missing or empty: a dialog over the home page says so.
  void noticeStoreMissing();
  // Start-up ended early: the window shows a fixed page with `reason` instead of the app.
  void failStartup(const QString& reason);

  QString startupError() const { return startupError_; }
  bool isStarted() const { return started_; }
  QObject* upgradeChecker() const { return upgradeChecker_; }

  // The number stepper's plus and minus on the field's text.
  Q_INVOKABLE static QString stepperIncrement(const QString& text);
  Q_INVOKABLE static QString stepperDecrement(const QString& text);
  // Looks for a newer version once per run; a newer one opens the upgrade dialog on the router.
  Q_INVOKABLE void checkForUpgrade();

  // The app is about to end (its window closes, or it quits): every running match on the router is
  // saved as an unfinished game, as "Quit & Save" saves it, without a question. Waits for the saves
  // on a loop of its own, `limit` at most, and logs what was saved, what failed and what did not
  // answer in time. Once per shell: the app ends after it, and later calls do nothing.
  void saveRunningMatchesBeforeQuit(std::chrono::milliseconds limit = kQuitSaveLimit);
  // Calls saveRunningMatchesBeforeQuit when `window` is closing and when the application quits.
  void saveRunningMatchesOnQuit(QWindow& window);
  static constexpr std::chrono::milliseconds kQuitSaveLimit{5000};

 Q_SIGNALS:
  void startupChanged();
  void upgradeCheckerChanged();

 private:
  std::optional<User> loadedUser() const;
  void apply(const AppSettingsState& state);

  L10nQml l10n_;
  AppTheme theme_;
  Router router_;
  StatusToast toast_;
  IconSet icons_;
  std::unique_ptr<AppSettingsFace> settings_;
  std::shared_ptr<UserController> user_;
  QString startupError_;
  bool started_ = false;
  QObject* upgradeChecker_ = nullptr;
  bool savedBeforeQuit_ = false;
};

}  // namespace qv
