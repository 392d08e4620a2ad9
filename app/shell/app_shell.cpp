#include "app/shell/app_shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFuture>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/routing/app_routes.h"
#include "app/shell/saved_look.h"
#include "platform/analytics/analytics_client.h"
#include "platform/logging/app_logger.h"
#include "platform/upgrade/upgrade_checker.h"

namespace qv {
namespace {

// Calls `onClose` when the window it filters gets its close event, before the window goes.
class CloseWatcher : public QObject {
 public:
  CloseWatcher(std::function<void()> onClose, QObject* parent)
      : QObject(parent), onClose_(std::move(onClose)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) onClose_();
    return false;
  }

 private:
  std::function<void()> onClose_;
};

// Handles events until `done` holds or `deadline` passes. Used while the app quits, when the app's
// own loop has stopped or is stopping; clicks and keys wait, since the window is on its way out.
void turnEventsUntil(const std::function<bool()>& done, const QDeadlineTimer& deadline) {
  QTimer wake;  // so that the wait for more events ends by the deadline
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (!done() && !deadline.hasExpired()) {
    if (!wake.isActive()) wake.start(std::chrono::milliseconds(deadline.remainingTime() + 1));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
}

// Qt 6.4 has no colour-scheme hint; the platform palette's window colour tells the same.
bool systemPrefersDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

AppShell::AppShell(QObject* parent)
    : UiContext(parent), router_(appRouterConfig([this] { return user_.get(); })) {
  installLeaveHooks(router_, [this] { return loadedUser(); });
}

std::optional<User> AppShell::loadedUser() const {
  if (!user_) return std::nullopt;
  return user_->state().user;
}

AppShell::~AppShell() {
  endRecovery();
  if (Navigator::current() == &navigator_) Navigator::setCurrent(nullptr);
}

// The one context QML reads is the shell.
AppShell* AppShell::current() { return qobject_cast<AppShell*>(UiContext::current()); }

void AppShell::registerWithQml() {
  // The engine must never collect what the shell owns.
  for (QObject* object :
       std::initializer_list<QObject*>{this, &l10n_, &theme_, &router_, &navigator_, &toast_, &icons_})
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
  makeCurrent();
  Navigator::setCurrent(&navigator_);
}

void AppShell::start(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
                     const QString& versionText, analytics::AnalyticsClient* analytics) {
  attach(std::move(settings), std::move(user), versionText, analytics);
}

void AppShell::attach(std::shared_ptr<AppSettingsController> settings, std::shared_ptr<UserController> user,
                      const QString& versionText, analytics::AnalyticsClient* analytics) {
  user_ = std::move(user);
  user_->add(UserLoadRequested{});
  settings_ = std::make_unique<AppSettingsFace>(settings);
  QQmlEngine::setObjectOwnership(settings_.get(), QQmlEngine::CppOwnership);
  connect(settings_.get(), &AppSettingsFace::changed, this, [this] { apply(settings_->state()); });
  apply(settings_->state());
  settings->add(AppSettingsLoadRequested{});
  settings->add(AppVersionSet{versionText.toStdString()});

  if (analytics != nullptr) {
    router_.addScreenObserver([analytics](const QString& routeName) { analytics->logScreenView(routeName); });
    analytics->logScreenView(router_.currentName());
  }
  started_ = true;
  opening_ = false;
  Q_EMIT startupChanged();
}

void AppShell::showBeforeStart(const AppSettingsState& look) {
  savedLookShown_ = true;
  showLook(look);
  opening_ = true;
  Q_EMIT startupChanged();
}

void AppShell::afterFirstFrame(std::function<void()> step) {
  afterFirstFrame_ = std::move(step);
  if (firstFrameShown_) {
    QMetaObject::invokeMethod(this, &AppShell::runAfterFirstFrame, Qt::QueuedConnection);
    return;
  }
  QTimer::singleShot(kFirstFrameWait, this, &AppShell::runAfterFirstFrame);
}

void AppShell::afterStartedFrame(std::function<void()> step) {
  afterStartedFrame_ = std::move(step);
  QTimer::singleShot(kFirstFrameWait, this, &AppShell::runAfterStartedFrame);
}

void AppShell::runAfterStartedFrame() {
  if (std::function<void()> step = std::exchange(afterStartedFrame_, nullptr)) step();
}

void AppShell::runAfterFirstFrame() {
  if (std::function<void()> step = std::exchange(afterFirstFrame_, nullptr)) step();
}

void AppShell::noticeStoreMissing() { router_.openDialog(QStringLiteral("StoreMissingDialog")); }

void AppShell::failStartup(const QString& reason) {
  startupError_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
  started_ = false;
  opening_ = false;
  Q_EMIT startupChanged();
}

void AppShell::failStartupOnStoreModel(const QString& reason) {
  storeModelFailed_ = true;
  failStartup(reason);
}

void AppShell::failStartupOnStoreFile(const QString& reason, StoreFileActions actions) {
  storeFile_ = std::move(actions);
  failStartup(reason);
}

void AppShell::noticeStoreRecovered(const StoreRecoveryOutcome& recovered) {
  recovered_ = recovered;
  Q_EMIT recoveryChanged();
  router_.openDialog(QStringLiteral("StoreRecoveredDialog"));
}

void AppShell::endRecovery() {
  stopRecovery_ = true;
  if (recovery_.joinable()) recovery_.join();
}

void AppShell::recoverStore() {
  if (!isStoreDamaged() || recovering_) return;
  recovering_ = true;
  recoveryFailed_ = false;
  recoveryProgress_ = 0;
  Q_EMIT recoveryChanged();
  // A quit (or SIGTERM) ends the event loop while the recovery may still run: it waits for the
  // thread before the application and the app's services go.
  if (!endsRecoveryOnQuit_ && QCoreApplication::instance() != nullptr) {
    endsRecoveryOnQuit_ = true;
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &AppShell::endRecovery);
  }
  if (recovery_.joinable()) recovery_.join();  // the last one has already answered
  stopRecovery_ = false;
  // The copy reads and writes the whole store: off the UI thread, which only hears of its progress.
  // The shell outlives the thread (endRecovery), and what the thread posts to it goes with it.
  recovery_ = std::thread([this, recover = storeFile_->recover] {
    std::optional<StoreRecoveryOutcome> outcome;
    try {
      outcome = recover(
          [this](double share) {
            QMetaObject::invokeMethod(
                this,
                [this, share] {
                  if (share > recoveryProgress_ + 0.005) {
                    recoveryProgress_ = share;
                    Q_EMIT recoveryChanged();
                  }
                },
                Qt::QueuedConnection);
          },
          [this] { return stopRecovery_.load(); });
    } catch (...) {
      outcome.reset();
    }
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
          recovering_ = false;
          if (!outcome) {
            recoveryFailed_ = true;
            Q_EMIT recoveryChanged();
            return;
          }
          recoveryProgress_ = 1;
          Q_EMIT recoveryChanged();
          const StoreFileActions actions = *storeFile_;
          storeFile_.reset();
          if (const std::optional<QString> error = actions.resume()) {
            failStartup(*error);
            return;
          }
          noticeStoreRecovered(*outcome);
        },
        Qt::QueuedConnection);
  });
}

void AppShell::startWithoutStore() {
  if (!storeFile_ || recovering_) return;
  const StoreFileActions actions = *storeFile_;
  storeFile_.reset();
  std::optional<QString> error;
  try {
    actions.setAside();
    error = actions.resume();
  } catch (const std::exception& e) {
    error = QString::fromStdString(e.what());
  }
  if (error) failStartup(*error);
}

void AppShell::quitApp() {
  if (storeFile_ && storeFile_->quit) {
    storeFile_->quit();
  } else {
    QCoreApplication::quit();
  }
}

void AppShell::noteFrameShown() {
  // From the event loop too; a frame drawn before start() showed the saved look only.
  if (started_ && afterStartedFrame_)
    QMetaObject::invokeMethod(this, &AppShell::runAfterStartedFrame, Qt::QueuedConnection);
  if (firstFrameShown_ || firstFramePending_) return;
  firstFramePending_ = true;
  // From the event loop, not from inside the frame's own signal, which others wait for too.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Start-up's next step first: the app is usable the sooner.
        runAfterFirstFrame();
        firstFrameShown_ = true;
        Q_EMIT firstFrameShownChanged();
      },
      Qt::QueuedConnection);
}

void AppShell::checkForUpgrade() {
  if (upgradeChecker_ != nullptr) return;
  UpgradeChecker* checker = UpgradeChecker::instance(upgradeOptions(), this);
  QQmlEngine::setObjectOwnership(checker, QQmlEngine::CppOwnership);
  upgradeChecker_ = checker;
  Q_EMIT upgradeCheckerChanged();
  connect(checker, &UpgradeChecker::upgradeAvailable, this,
          [this] { router_.openDialog(QStringLiteral("UpgradeDialog")); });
  connect(checker, &UpgradeChecker::openStoreRequested, this,
          [](const QUrl& url) { QDesktopServices::openUrl(url); });
  checker->check();
}

void AppShell::saveRunningMatchesBeforeQuit(std::chrono::milliseconds limit) {
  if (std::exchange(savedBeforeQuit_, true)) return;
  const std::vector<RunningMatch> running = runningMatches(router_, [this] { return loadedUser(); });
  if (running.empty()) return;
  const QDeadlineTimer deadline(limit);
  // A match can be under way before the user has loaded: its save needs the user.
  if (user_) turnEventsUntil([this] { return loadedUser().has_value(); }, deadline);
  std::vector<QFuture<bool>> saves;
  for (const RunningMatch& match : running) saves.push_back(match.save());
  turnEventsUntil(
      [&saves] {
        return std::all_of(saves.begin(), saves.end(), [](const auto& s) { return s.isFinished(); });
      },
      deadline);
  for (std::size_t i = 0; i < running.size(); ++i) {
    const std::string match = "the running " + running[i].gameType.toStdString() + " match";
    if (!saves[i].isFinished()) {
      appLogger().error("Quitting without " + match + ": its save did not answer within " +
                        std::to_string(limit.count()) + " ms");
      continue;
    }
    bool saved = false;
    try {
      saved = saves[i].resultCount() > 0 && saves[i].result();
    } catch (...) {
      saved = false;  // the controller has reported the failure
    }
    if (saved) {
      appLogger().info("Saved " + match + " before quitting");
    } else {
      appLogger().error("Quitting without " + match + ": it could not be saved" +
                        (loadedUser() ? "" : " (no user was loaded)"));
    }
  }
}

void AppShell::saveRunningMatchesOnQuit(QWindow& window) {
  window.installEventFilter(new CloseWatcher([this] { saveRunningMatchesBeforeQuit(); }, this));
  // A quit that closes no window first (SIGTERM) saves on the way out.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          [this] { saveRunningMatchesBeforeQuit(); });
}

void AppShell::apply(const AppSettingsState& state) {
  if (state.isLoaded) {
    SavedLook().write(state);
  } else if (savedLookShown_) {
    return;  // the saved look stays until the stored settings arrive, which then win
  }
  showLook(state);
}

void AppShell::showLook(const AppSettingsState& state) {
  theme_.setPalette(int(state.themePalette));
  theme_.setDark(state.themeMode == ThemeMode::dark ||
                 (state.themeMode == ThemeMode::system && systemPrefersDark()));
  l10n_.setLocale(state.locale);
}

}  // namespace qv
