/*
 * Runs the app's services twice on one store directory and checks that the settings changed in the
 * first run, and the user it ended with, come back in the second. Each run registers, opens,
 * loads, changes and tears down in that order, then returns a copy of what the controllers held.
 * The test hands the second run nothing but the directory.
 */
#include <gtest/gtest.h>

#include <QString>
#include <functional>

#include "app/startup/service_registrations.h"
#include "app/startup/store_opening.h"
#include "platform/locator/service_locator.h"
#include "session/database_holder.h"
#include "settings/app_settings_controller.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"
#include "user/user_controller.h"

namespace qv {
namespace {

struct Lifetime {
  AppSettingsState settings;
  // This name stays if no user is loaded, so a failed load shows up in the name check.
  User user = User({.name = std::string("nobody")});
};

// One run of the app's services on `directory`: fills a fresh locator, opens the store, loads
// the user and the settings, applies `change`, and drops everything again.
Lifetime runApp(const QString& directory, const std::function<void(AppSettingsController&)>& change) {
  Lifetime result;
  ServiceLocator locator;
  registerServices(locator);
  locator.get<DatabaseHolderContract>()->setStore(openAppStore(directory));
  auto settings = locator.get<AppSettingsController>();
  auto user = locator.get<UserController>();
  settings->add(AppSettingsLoadRequested{});
  user->add(UserLoadRequested{});
  // Both loads must be done before `change` runs, or it would act on settings not yet read. The
  // check is not fatal: after a timeout the run still reaches its clean-up, hence the second test
  // of the optional below.
  EXPECT_TRUE(
      testing::waitUntil([&] { return settings->state().isLoaded && user->state().user.has_value(); }));
  change(*settings);
  // Gives the events added by `change` time to be handled before the state is copied.
  testing::processEventsFor(100);
  result.settings = settings->state();
  if (user->state().user) result.user = *user->state().user;
  user->close();
  locator.reset();
  return result;
}

TEST(SettingsPersistenceTest, ASecondRunKeepsEverySettingAndTheSameUser) {
  testing::ensureQtApplication();
  const QString directory = QString::fromStdString((testing::makeTempDir("documents") / "obx_db").string());

  const Lifetime first = runApp(directory, [](AppSettingsController& controller) {
    EXPECT_EQ(controller.state().themeMode, ThemeMode::dark);  // a new user starts with the defaults
    controller.add(ThemeModeChanged{ThemeMode::light});
    controller.add(ThemePaletteChanged{ThemePalette::amethyst});
    controller.add(LocaleChanged{Locale("fr")});
    controller.add(BotScoringSpeedChanged{BotScoringAnimationSpeed::snail});
    controller.add(ShowTutorialChanged{false});
    controller.add(DefaultGameConfigModeChanged{DefaultGameConfigMode::lastUsed});
  });
  const Lifetime second = runApp(directory, [](AppSettingsController&) {});

  AppSettingsState expected;
  expected.themeMode = ThemeMode::light;
  expected.themePalette = ThemePalette::amethyst;
  expected.locale = Locale("fr");
  expected.botScoringSpeed = BotScoringAnimationSpeed::snail;
  expected.showTutorial = false;
  expected.defaultGameConfigMode = DefaultGameConfigMode::lastUsed;
  expected.isLoaded = true;
  EXPECT_EQ(first.settings, expected);
  // The comparison above shows the state in memory; this one shows what a fresh run read back.
  EXPECT_EQ(second.settings, expected);
  EXPECT_EQ(second.user->name, "default_user");
  EXPECT_EQ(second.user->id, first.user->id);
  EXPECT_EQ(second.user->uid, first.user->uid);
}

}  // namespace
}  // namespace qv
