#include "app/shell/app_shell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/analytics/analytics_client.h"
#include "session/app_event_bus.h"
#include "tests/support/fake_settings_services.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  void logScreenView(const QString& screenName) override { screens << screenName; }
  QStringList screens;
};

class FixedUser final : public GetOrCreateUserUseCase {
 public:
  QFuture<User> call() override {
    return QtFuture::makeReadyFuture(User({.name = std::string("default_user")}));
  }
};

TEST(AppShellTest, FollowsTheSettingsAndReportsPagesButNotDialogs) {
  testing::ensureQtApplication();
  auto repository = std::make_shared<testing::FakeAppSettingsRepository>();
  repository->stored = AppSettings({.id = 1,
                                    .uid = std::nullopt,
                                    .botScoringSpeed = BotScoringAnimationSpeed::fast,
                                    .themeMode = ThemeMode::light,
                                    .themePalette = ThemePalette::amber,
                                    .languageCode = "de",
                                    .showTutorial = true});
  auto settings = std::make_shared<AppSettingsController>(
      std::make_shared<AppEventBus>(), std::make_shared<LoadAppSettingsUseCase>(repository),
      std::make_shared<SaveAppSettingsUseCase>(repository), std::make_shared<testing::FakeGameConfigStore>());
  auto user = std::make_shared<UserController>(std::make_shared<FixedUser>());
  RecordingAnalytics analytics;
  AppShell shell;

  EXPECT_TRUE(shell.theme().dark());  // the first frames: dark, emerald, English
  shell.attach(settings, user, QStringLiteral("1.0.24"), &analytics);
  ASSERT_TRUE(
      testing::waitUntil([&] { return settings->state().isLoaded && user->state().user.has_value(); }));
  EXPECT_FALSE(shell.theme().dark());
  EXPECT_EQ(shell.theme().palette(), int(ThemePalette::amber));
  EXPECT_EQ(shell.l10n().localeName(), "de");
  EXPECT_EQ(shell.settings()->versionText(), "1.0.24");

  Router& router = shell.router();
  router.push(QStringLiteral("Games"));
  router.openDialog(QStringLiteral("PalettePickerSheet"));
  router.push(QStringLiteral("Settings"));  // a page above an open dialog
  router.pop();
  router.pop();
  router.replace(QStringLiteral("Root"));
  EXPECT_EQ(analytics.screens, QStringList({"Root", "Games", "Settings", "Root"}));
  user->close();
}

// The failure page's actions on a damaged store, each once: a recovery that fails leaves the page
// with its failure and the other ways out; starting without the store sets it aside, then resumes.
TEST(AppShellTest, TheDamagedStoresActionsRecoverSetAsideOrQuit) {
  testing::ensureQtApplication();
  AppShell shell;
  QStringList calls;
  bool recoveryFails = true;
  AppShell::DamagedStoreActions actions{
      .recover =
          [&](const std::function<void(double)>& progress) {
            progress(0.5);
            if (recoveryFails) throw std::runtime_error("no header");
            return std::make_pair(QStringLiteral("/data/obx_db-damaged-1"), std::int64_t{3});
          },
      .setAside =
          [&] {
            calls << "setAside";
            return QStringLiteral("/data/obx_db-damaged-1");
          },
      .resume =
          [&]() -> std::optional<QString> {
            calls << "resume";
            return std::nullopt;
          },
      .quit = [&] { calls << "quit"; }};

  shell.failStartupOnDamagedStore(QStringLiteral("store open failed: the data file is damaged"), actions);
  EXPECT_TRUE(shell.isStoreDamaged());
  shell.quitApp();
  EXPECT_EQ(calls, QStringList{"quit"});

  shell.recoverStore();
  EXPECT_TRUE(shell.isRecoveringStore());
  ASSERT_TRUE(testing::waitUntil([&] { return !shell.isRecoveringStore(); }));
  EXPECT_TRUE(shell.hasRecoveryFailed());
  EXPECT_TRUE(shell.isStoreDamaged());

  shell.startWithoutStore();
  EXPECT_EQ(calls, (QStringList{"quit", "setAside", "resume"}));
  EXPECT_FALSE(shell.isStoreDamaged());

  calls.clear();
  recoveryFails = false;
  shell.failStartupOnDamagedStore(QStringLiteral("store open failed: the data file is damaged"), actions);
  shell.recoverStore();
  ASSERT_TRUE(testing::waitUntil([&] { return !shell.isRecoveringStore() && !shell.isStoreDamaged(); }));
  EXPECT_FALSE(shell.hasRecoveryFailed());
  EXPECT_EQ(calls, QStringList{"resume"});
  EXPECT_EQ(shell.gamesNotRecovered(), 3);
  EXPECT_EQ(shell.damagedStoreKeptIn(), "/data/obx_db-damaged-1");
}

// What the first frame does not show is made once the event loop is back from that frame, and
// only then: later frames change nothing.
TEST(AppShellTest, TheFirstFrameIsNotedOnceTheEventLoopRunsAgain) {
  testing::ensureQtApplication();
  AppShell shell;
  int changes = 0;
  QObject::connect(&shell, &AppShell::firstFrameShownChanged, [&changes] { ++changes; });
  shell.noteFrameShown();
  EXPECT_FALSE(shell.isFirstFrameShown());
  shell.noteFrameShown();
  QCoreApplication::processEvents();
  EXPECT_TRUE(shell.isFirstFrameShown());
  shell.noteFrameShown();
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace qv
