#include "app/shell/app_shell.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv
