#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "app/routing/route_navigator.h"
#include "app/startup/store_opening.h"
#include "l10n/qml/l10n_qml.h"
#include "platform/router/router.h"
#include "settings/app_settings_face.h"
#include "ui/context.h"
#include "ui/icon_set.h"
#include "ui/status_toast.h"
#include "ui/theme/app_theme.h"
#include "user/user_controller.h"

class QWindow;

namespace qv {

namespace analytics {
class AnalyticsClient;
}

// The window's context: the texts, the theme, the router, the status toast, the icons and, once
// start-up has run the root, the settings controller's face. It turns each settings state into
// theme, palette and language (and keeps those of the loaded settings as the saved look, which the
// next start draws its first frame with), reports page views to analytics, starts the upgrade check on the
// first frame, and carries start-up's outcome and the damaged store's actions. QML reaches it as the
// singleton AppShell of the module Quorvel.Shell and its parts through Quorvel.Ui, once
// registerWithQml() made it the current shell. One per process; UI thread only.
class AppShell : public qv::UiContext {  // qualified, so that QML tooling finds the base
  Q_OBJECT
  Q_PROPERTY(QString startupError READ startupError NOTIFY startupChanged)
  Q_PROPERTY(bool started READ isStarted NOTIFY startupChanged)
  // The home page shows, drawn with the saved look, while start-up opens the store after the first
  // frame; it takes no input until started.
  Q_PROPERTY(bool opening READ isOpening NOTIFY startupChanged)
  // Start-up failed on a file of the store's folder that does not open: the failure page offers to
  // start without it or to quit, and where the file is a damaged store (storeDamaged) to recover it.
  Q_PROPERTY(bool storeFileUnopened READ isStoreFileUnopened NOTIFY startupChanged)
  Q_PROPERTY(bool storeDamaged READ isStoreDamaged NOTIFY startupChanged)
  // Start-up failed on a store whose sound stored model contradicts this build's.
  Q_PROPERTY(bool storeModelFailed READ hasStoreModelFailed NOTIFY startupChanged)
  Q_PROPERTY(bool recoveringStore READ isRecoveringStore NOTIFY recoveryChanged)
  Q_PROPERTY(double recoveryProgress READ recoveryProgress NOTIFY recoveryChanged)
  Q_PROPERTY(bool recoveryFailed READ hasRecoveryFailed NOTIFY recoveryChanged)
  // After a recovery: how many games it could not bring back (-1 when that cannot be known), what it
  // did bring back, and where the damaged store lies.
  Q_PROPERTY(int gamesNotRecovered READ gamesNotRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(int gamesRecovered READ gamesRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(int playersRecovered READ playersRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(int teamsRecovered READ teamsRecovered NOTIFY recoveryChanged)
  // After a recovery: how many players and teams it could not bring back (-1 when that cannot be
  // known: some may have been lost).
  Q_PROPERTY(int playersNotRecovered READ playersNotRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(int teamsNotRecovered READ teamsNotRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(bool settingsRecovered READ settingsRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(QString damagedStoreKeptIn READ damagedStoreKeptIn NOTIFY recoveryChanged)
  // After a recovery: the settings were not recovered (or, the counts lost, may not have been): the
  // language and look stay those the window showed, the other settings are the defaults.
  Q_PROPERTY(bool settingsNotRecovered READ settingsNotRecovered NOTIFY recoveryChanged)
  Q_PROPERTY(bool settingsMayBeLost READ settingsMayBeLost NOTIFY recoveryChanged)
  // After a recovery: a game may be back as it was at an earlier save.
  Q_PROPERTY(bool gamesMayBeEarlierSaves READ gamesMayBeEarlierSaves NOTIFY recoveryChanged)
  // The upgrade checker, once checkForUpgrade() has made it; null before.
  Q_PROPERTY(QObject* upgradeChecker READ upgradeChecker NOTIFY upgradeCheckerChanged)

 public:
  explicit AppShell(QObject* parent = nullptr);
  ~AppShell() override;

  L10nQml& l10n() override { return l10n_; }
  AppTheme& theme() override { return theme_; }
  Router& router() override { return router_; }
  Navigation& navigation() override { return navigator_; }
  RouteNavigator& navigator() { return navigator_; }
  StatusToast& toast() override { return toast_; }
  IconSet& icons() override { return icons_; }
  AppSettingsFace* settings() override { return settings_.get(); }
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
  // Start-up goes on after the first frame: until start() or a failure, the home page shows with
  // `look` (the theme mode, palette and language of the saved look) and takes no input.
  void showBeforeStart(const AppSettingsState& look);
  // Runs `step` once, right after the window's first frame, or after kFirstFrameWait when no frame
  // comes by then (a window that is not shown draws none).
  void afterFirstFrame(std::function<void()> step);
  // Runs `step` once, right after the first frame drawn since start() (the home page of the open
  // store), or after kFirstFrameWait when none comes by then: work in the background that must not
  // share the cores with drawing it.
  void afterStartedFrame(std::function<void()> step);
  static constexpr std::chrono::milliseconds kFirstFrameWait{1000};
  // The store this user had is missing or empty: a dialog over the home page says so.
  void noticeStoreMissing();
  // Start-up ended early: the window shows a fixed page with `reason` instead of the app.
  void failStartup(const QString& reason);

  // What the failure page of a store file that does not open can do. recover (empty where the file
  // holds no pages of a store) runs off the UI thread and reports its progress (0 to 1) from there;
  // it returns what it brought back, or throws. It asks stopRequested between its steps, which turns
  // true once the app is ending: it then stops (and throws) with the damaged store in place. setAside
  // moves the store's folder out of the way and returns where it lies. resume goes on with start-up
  // on the store now in place: nothing, or why it failed again.
  struct StoreFileActions {
    std::function<StoreRecoveryOutcome(const std::function<void(double)>& progress,
                                       const std::function<bool()>& stopRequested)>
        recover;
    std::function<QString()> setAside;
    std::function<std::optional<QString>()> resume;
    std::function<void()> quit;
  };
  // Start-up ended at a store written with a model that contradicts this build's; `reason` is its detail.
  void failStartupOnStoreModel(const QString& reason);
  // Start-up ended at a file of the store's folder that does not open; `reason` is its detail.
  void failStartupOnStoreFile(const QString& reason, StoreFileActions actions);
  // A recovery brought the store back: a dialog over the home page says what it recovered and what not.
  void noticeStoreRecovered(const StoreRecoveryOutcome& recovered);

  QString startupError() const { return startupError_; }
  bool isStarted() const { return started_; }
  bool isOpening() const { return opening_; }
  QObject* upgradeChecker() const { return upgradeChecker_; }
  bool isFirstFrameShown() const override { return firstFrameShown_; }
  bool isStoreFileUnopened() const { return storeFile_.has_value(); }
  bool isStoreDamaged() const { return storeFile_ && storeFile_->recover; }
  bool hasStoreModelFailed() const { return storeModelFailed_; }
  bool isRecoveringStore() const { return recovering_; }
  double recoveryProgress() const { return recoveryProgress_; }
  bool hasRecoveryFailed() const { return recoveryFailed_; }
  int gamesNotRecovered() const { return static_cast<int>(recovered_.gamesNotRecovered); }
  int gamesRecovered() const { return static_cast<int>(recovered_.gamesRecovered); }
  int playersRecovered() const { return static_cast<int>(recovered_.playersRecovered); }
  int teamsRecovered() const { return static_cast<int>(recovered_.teamsRecovered); }
  int playersNotRecovered() const { return static_cast<int>(recovered_.playersNotRecovered); }
  int teamsNotRecovered() const { return static_cast<int>(recovered_.teamsNotRecovered); }
  bool settingsRecovered() const { return recovered_.settingsRecovered; }
  QString damagedStoreKeptIn() const { return recovered_.damagedKeptIn; }
  bool settingsNotRecovered() const { return recovered_.settingsLost; }
  bool settingsMayBeLost() const { return recovered_.settingsMayBeLost; }
  bool gamesMayBeEarlierSaves() const { return recovered_.gamesMayBeEarlierSaves; }

  // The failure page's actions on a store file that does not open.
  Q_INVOKABLE void recoverStore();
  Q_INVOKABLE void startWithoutStore();
  Q_INVOKABLE void quitApp();

  // The window drew a frame; the first one flips firstFrameShown.
  Q_INVOKABLE void noteFrameShown();
  // Looks for a newer version once per run; a newer one opens the upgrade dialog on the router.
  Q_INVOKABLE void checkForUpgrade();

  // The app is about to end (its window closes, or it quits): every running match on the router is
  // saved as an unfinished game, as "Quit & Save" saves it, without a question. Handles events until
  // the user is loaded (a quick start may not have it yet) and the saves answered, `limit` at most in
  // all, and logs what was saved, what failed and what did not answer in time; then returns, so the
  // quit goes on. Once per shell: the app ends after it, and later calls do nothing.
  void saveRunningMatchesBeforeQuit(std::chrono::milliseconds limit = kQuitSaveLimit);
  // Calls saveRunningMatchesBeforeQuit when `window` is closing and when the application quits.
  void saveRunningMatchesOnQuit(QWindow& window);
  static constexpr std::chrono::milliseconds kQuitSaveLimit{5000};

 Q_SIGNALS:
  void startupChanged();
  void upgradeCheckerChanged();
  void recoveryChanged();

 private:
  std::optional<User> loadedUser() const;
  void apply(const AppSettingsState& state);
  void showLook(const AppSettingsState& state);
  void runAfterFirstFrame();
  void runAfterStartedFrame();
  // Stops a running recovery between its steps and waits for its thread: what it uses (the store's
  // model, the logger, the application) must outlive it.
  void endRecovery();

  L10nQml l10n_;
  AppTheme theme_;
  Router router_;
  RouteNavigator navigator_{router_};
  StatusToast toast_;
  IconSet icons_;
  std::unique_ptr<AppSettingsFace> settings_;
  std::shared_ptr<UserController> user_;
  QString startupError_;
  bool started_ = false;
  bool opening_ = false;
  bool savedLookShown_ = false;
  std::function<void()> afterFirstFrame_;
  std::function<void()> afterStartedFrame_;
  QObject* upgradeChecker_ = nullptr;
  bool savedBeforeQuit_ = false;
  bool firstFrameShown_ = false;
  bool firstFramePending_ = false;
  std::optional<StoreFileActions> storeFile_;
  bool recovering_ = false;
  double recoveryProgress_ = 0;
  bool recoveryFailed_ = false;
  bool storeModelFailed_ = false;
  StoreRecoveryOutcome recovered_;
  std::thread recovery_;
  std::atomic<bool> stopRecovery_ = false;
  bool endsRecoveryOnQuit_ = false;
};

}  // namespace qv
