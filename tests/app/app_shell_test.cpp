/*
 * Checks the app shell from start to quit: the look drawn before the stored settings arrive, work
 * held back until a frame has been shown, the ways out of a damaged store, screen reports, and the
 * saving of a running match. In most tests attach() hands the shell its settings and user
 * controllers, and from then on it follows their state. Many results arrive through the Qt event
 * loop, so the tests wait for them or process events by hand. The last test reads and writes the
 * saved look alone, with no shell.
 */
#include "app/shell/app_shell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPromise>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <sstream>
#include <string>

#include "app/routing/x01_match_leave.h"
#include "app/shell/saved_look.h"
#include "domain/value/random_source.h"
#include "engines/bot/x01_dart_thrower.h"
#include "engines/checkout/dart_text_scorer.h"
#include "platform/analytics/analytics_client.h"
#include "session/app_event_bus.h"
#include "tests/support/fake_settings_services.h"
#include "tests/support/fake_x01_game_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

class RecordingAnalytics final : public analytics::AnalyticsClient {
 public:
  void logScreenView(const QString& screenName) override { screens << screenName; }
  QStringList screens;
};

// Answers with a future that is already finished, for tests in which the moment the user loads
// does not matter.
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
  // Declared before the shell, which gets a plain pointer to it, so it is destroyed after the
  // shell.
  RecordingAnalytics analytics;
  AppShell shell;

  EXPECT_TRUE(shell.theme().dark());  // the first frames: dark, emerald, English
  shell.attach(settings, user, QStringLiteral("1.0.24"), &analytics);
  // The stored row and the user come in separately after attach(), so both have to be waited for.
  ASSERT_TRUE(
      testing::waitUntil([&] { return settings->state().isLoaded && user->state().user.has_value(); }));
  // Light, amber and "de" each differ from the look of the first frames, so these checks can pass
  // only once the loaded settings have reached the theme and the texts.
  EXPECT_FALSE(shell.theme().dark());
  EXPECT_EQ(shell.theme().palette(), int(ThemePalette::amber));
  EXPECT_EQ(shell.l10n().localeName(), "de");
  EXPECT_EQ(shell.settings()->versionText(), "1.0.24");

  Router& router = shell.router();
  router.push(QStringLiteral("Games"));
  // Opens over Games and must not be reported as a screen.
  router.openDialog(QStringLiteral("PalettePickerSheet"));
  router.push(QStringLiteral("Settings"));  // a page above an open dialog
  router.pop();
  router.pop();
  router.replace(QStringLiteral("Root"));
  // The first Root is the page already open at attach(), Games and Settings come from the pushes,
  // and the last Root from replace(). The two pops add nothing: the first uncovers the dialog, the
  // second closes it over Games, which was reported before.
  EXPECT_EQ(analytics.screens, QStringList({"Root", "Games", "Settings", "Root"}));
  user->close();
}

// The failure page's actions on a damaged store, each once: a recovery that fails leaves the page
// with its failure and the other ways out; starting without the store sets it aside, then resumes.
TEST(AppShellTest, TheDamagedStoresActionsRecoverSetAsideOrQuit) {
  testing::ensureQtApplication();
  AppShell shell;
  QStringList calls;
  // The actions capture this by reference, so the same set serves both rounds: the first recovery
  // throws, the second succeeds.
  bool recoveryFails = true;
  AppShell::StoreFileActions actions{
      .recover =
          [&](const std::function<void(double)>& progress, const std::function<bool()>&) {
            progress(0.5);
            // Thrown out of the action after some progress, so the shell has to catch it and show
            // it as a failed recovery.
            if (recoveryFails) throw std::runtime_error("no header");
            StoreRecoveryOutcome outcome;
            outcome.gamesNotRecovered = 3;
            outcome.damagedKeptIn = QStringLiteral("/data/obx_db-damaged-1");
            return outcome;
          },
      .setAside =
          [&] {
            calls << "setAside";
            return QStringLiteral("/data/obx_db-damaged-1");
          },
      .resume = [&]() -> std::optional<QString> {
        calls << "resume";
        return std::nullopt;
      },
      .quit = [&] { calls << "quit"; }};

  shell.failStartupOnStoreFile(QStringLiteral("store open failed: the data file is damaged"), actions);
  EXPECT_TRUE(shell.isStoreDamaged());
  // Only the action is called and the shell stays as it is, so the test can go on with the failure
  // page still up.
  shell.quitApp();
  EXPECT_EQ(calls, QStringList{"quit"});

  shell.recoverStore();
  // recoverStore() returns while the recovery is still running; its end shows when this flag
  // drops.
  EXPECT_TRUE(shell.isRecoveringStore());
  ASSERT_TRUE(testing::waitUntil([&] { return !shell.isRecoveringStore(); }));
  EXPECT_TRUE(shell.hasRecoveryFailed());
  EXPECT_TRUE(shell.isStoreDamaged());

  shell.startWithoutStore();
  // The list fixes the order too: the damaged store is set aside before start-up resumes, so that
  // resuming does not meet the same files again.
  EXPECT_EQ(calls, (QStringList{"quit", "setAside", "resume"}));
  EXPECT_FALSE(shell.isStoreDamaged());

  calls.clear();
  recoveryFails = false;
  // The same shell fails a second time, so anything left over from the first round would show
  // below.
  shell.failStartupOnStoreFile(QStringLiteral("store open failed: the data file is damaged"), actions);
  shell.recoverStore();
  ASSERT_TRUE(testing::waitUntil([&] { return !shell.isRecoveringStore() && !shell.isStoreDamaged(); }));
  // The first round raised this flag, and it must not outlive a recovery that works.
  EXPECT_FALSE(shell.hasRecoveryFailed());
  // A successful recovery resumes start-up by itself. It does not call setAside, since the outcome
  // already names where the damaged store is kept.
  EXPECT_EQ(calls, QStringList{"resume"});
  EXPECT_EQ(shell.gamesNotRecovered(), 3);
  EXPECT_EQ(shell.damagedStoreKeptIn(), "/data/obx_db-damaged-1");
}

// The user of the app, loaded `afterMs` after it is asked for; never when negative.
class LateUser final : public GetOrCreateUserUseCase {
 public:
  explicit LateUser(int afterMs) : afterMs_(afterMs) {}
  QFuture<User> call() override {
    // Shared between the timer's function and the list below, as a QPromise can be moved but not
    // copied.
    auto promise = std::make_shared<QPromise<User>>();
    promise->start();
    // Keeps the promise alive when no timer is set. Destroying an unfinished QPromise cancels its
    // future, so a user that never loads would otherwise turn into a load that ended.
    promises_.push_back(promise);
    if (afterMs_ >= 0) {
      // Even with 0 ms the result comes through the event loop, so the future is not finished when
      // call() returns.
      QTimer::singleShot(afterMs_, [promise] {
        promise->addResult(User({.name = std::string("default_user"), .id = 1}));
        promise->finish();
      });
    }
    return promise->future();
  }

 private:
  int afterMs_;
  std::vector<std::shared_ptr<QPromise<User>>> promises_;
};

// The app quits with an X01 match on the shell's router (or none): a running, unfinished match is
// saved as "Quit & Save" saves it, also when the user loads only while the quit waits; a finished
// and stored match, or none, is left alone; a failed save, a save that never answers and a user
// that never loads are logged, and the quit goes on by the limit.
TEST(AppShellTest, TheRunningMatchIsSavedBeforeTheAppQuits) {
  testing::ensureQtApplication();
  enum class Save { works, fails, neverAnswers };
  // The quit below may wait 300 ms. A user who loads after 150 ms is therefore in time, while -1
  // gives one who does not load at all. The expected text holds whole log lines, each with its
  // line end, and is empty where the quit must stay silent.
  const struct {
    const char* name;
    bool match;
    GameStatus status;
    Save save;
    int userAfterMs;
    // Games in the fake store after the quit. For the finished match the 1 comes from the save
    // made during the set-up, not from the quit.
    std::size_t storedAfter;
    std::string logged;
  } cases[] = {
      {"unfinished", true, GameStatus::onGoing, Save::works, 0, 1,
       "[info] Saved the running x01 match before quitting\n"},
      {"user loads during the quit", true, GameStatus::onGoing, Save::works, 150, 1,
       "[info] Saved the running x01 match before quitting\n"},
      {"finished and stored", true, GameStatus::finished, Save::works, 0, 1, ""},
      {"no match", false, GameStatus::onGoing, Save::works, 0, 0, ""},
      {"save fails", true, GameStatus::onGoing, Save::fails, 0, 0,
       "[error] Quitting without the running x01 match: it could not be saved\n"},
      {"save never answers", true, GameStatus::onGoing, Save::neverAnswers, 0, 0,
       "[error] Quitting without the running x01 match: its save did not answer within 300 ms\n"},
      {"user never loads", true, GameStatus::onGoing, Save::works, -1, 0,
       "[error] Quitting without the running x01 match: it could not be saved (no user was loaded)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto repository = std::make_shared<testing::FakeAppSettingsRepository>();
    auto settings = std::make_shared<AppSettingsController>(
        std::make_shared<AppEventBus>(), std::make_shared<LoadAppSettingsUseCase>(repository),
        std::make_shared<SaveAppSettingsUseCase>(repository),
        std::make_shared<testing::FakeGameConfigStore>());
    auto user = std::make_shared<UserController>(std::make_shared<LateUser>(c.userAfterMs));
    testing::FakeX01GameStore store;
    SeededRandom random(7);
    auto controller = std::make_shared<X01GameController>(X01GameServices{
        store.saveGame(), std::make_shared<const EditX01TypedScore>(),
        std::make_shared<const EditX01CheckedScores>(), std::make_shared<AppEventBus>(),
        std::make_shared<X01GameUiChannel>(), std::make_shared<testing::FakeGameConfigStore>(),
        std::make_shared<const ApplyX01Visit>(), std::make_shared<const AdvanceX01Turn>(),
        std::make_shared<const UndoX01Visit>(),
        std::make_shared<const PlayX01BotVisit>(X01DartThrower(DartTextScorer(), random))});
    const X01Game game = testing::startX01Match(X01GameSettings(X01GameSettings::Args{}),
                                                {testing::x01Player("Ann"), testing::x01Player("Bo")});
    // The status is set on a copy of the game, so a finished match needs no visits to be played.
    controller->add(X01GameLoaded{game.copyWith({.status = c.status})});
    // The game counts as loaded once the controller's state holds this one's uid.
    ASSERT_TRUE(testing::waitUntil([&] { return controller->state().game->uid == game->uid; }));
    if (c.status == GameStatus::finished) {
      // Stores the finished match beforehand, so the quit finds nothing left to do. The user is
      // passed in directly, because the user controller is not asked here.
      auto saving = controller->saveBeforeLeaving(User({.name = std::string("default_user"), .id = 1}));
      ASSERT_TRUE(testing::waitUntil([&] { return saving.isFinished(); }));
    }
    // Set only after the save above, so that failing and unanswered saves can hit the quit alone.
    store.games->failSaves = c.save == Save::fails;
    store.games->holdSaves = c.save == Save::neverAnswers;

    AppShell shell;
    shell.attach(settings, user, QStringLiteral("1.0.24"), nullptr);
    // The shell finds a running match through the controller that its route was pushed with. In
    // the case without a match the controller holds an unfinished game as well, but it is not on
    // the router, so nothing is saved or logged.
    if (c.match) shell.router().push(QStringLiteral("X01Match"), QVariant::fromValue(controller));
    // Started after the set-up, so that only messages from the quit are captured.
    testing::LogCapture log;
    // The call returns once the save has ended or the limit has passed, so the checks below need
    // no wait of their own.
    shell.saveRunningMatchesBeforeQuit(std::chrono::milliseconds(300));
    // In the failing cases a second run would log its line again, and the exact comparison below
    // would catch it.
    shell.saveRunningMatchesBeforeQuit(std::chrono::milliseconds(300));  // once per shell

    std::istringstream lines(log.messages());
    std::string quitLines;
    for (std::string line; std::getline(lines, line);) {
      // Keeps the lines about the match only, as other parts may log while the quit waits.
      // getline() removes the line end, so it is put back for the comparison.
      if (line.find("running x01 match") != std::string::npos) quitLines += line + "\n";
    }
    EXPECT_EQ(quitLines, c.logged);
    EXPECT_EQ(store.games->games.size(), c.storedAfter);
    controller->close();
    user->close();
    settings->close();
  }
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
  // A second frame before the event loop has run must not queue a second change; together with the
  // third frame below, the signal still has to come just once.
  shell.noteFrameShown();
  QCoreApplication::processEvents();
  EXPECT_TRUE(shell.isFirstFrameShown());
  shell.noteFrameShown();
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 1);
}

// Until the store is open the home page is drawn with the saved look; the stored settings win once
// they arrive, and the saved look follows them for the next start.
TEST(AppShellTest, TheSavedLookShowsUntilTheStoredSettingsArrive) {
  testing::ensureQtApplication();
  // Built without an argument, it works on the same preferences as the shell, which is how the
  // shell's own writes show up in saved.read() further down.
  SavedLook saved;
  AppSettingsState look;
  // Three looks must be told apart here: the defaults (dark, emerald, English), the saved look
  // (light, amber, "de") and the stored settings (dark, ruby, "fr"). Palette and language differ
  // in all three, so each check shows which source is in use.
  look.themeMode = ThemeMode::light;
  look.themePalette = ThemePalette::amber;
  look.locale = Locale("de");
  saved.write(look);
  auto repository = std::make_shared<testing::FakeAppSettingsRepository>();
  repository->stored = AppSettings({.id = 1,
                                    .uid = std::nullopt,
                                    .botScoringSpeed = BotScoringAnimationSpeed::fast,
                                    .themeMode = ThemeMode::dark,
                                    .themePalette = ThemePalette::ruby,
                                    .languageCode = "fr",
                                    .showTutorial = true});
  auto settings = std::make_shared<AppSettingsController>(
      std::make_shared<AppEventBus>(), std::make_shared<LoadAppSettingsUseCase>(repository),
      std::make_shared<SaveAppSettingsUseCase>(repository), std::make_shared<testing::FakeGameConfigStore>());
  auto user = std::make_shared<UserController>(std::make_shared<FixedUser>());
  AppShell shell;

  shell.showBeforeStart(saved.read());
  EXPECT_TRUE(shell.isOpening());
  EXPECT_FALSE(shell.isStarted());
  // Compares mode, palette and language together, as a mix of two sources would be wrong too.
  const auto shows = [&shell](bool dark, ThemePalette palette, const char* language) {
    return shell.theme().dark() == dark && shell.theme().palette() == int(palette) &&
           shell.l10n().localeName() == QString::fromLatin1(language);
  };
  EXPECT_TRUE(shows(false, ThemePalette::amber, "de"));

  shell.attach(settings, user, QStringLiteral("1.0.24"), nullptr);
  EXPECT_TRUE(shell.isStarted());
  EXPECT_FALSE(shell.isOpening());
  EXPECT_TRUE(shows(false, ThemePalette::amber, "de")) << "not the defaults while the stored ones load";
  ASSERT_TRUE(testing::waitUntil([&] { return settings->state().isLoaded; }));
  EXPECT_TRUE(shows(true, ThemePalette::ruby, "fr"));
  // Reads what the next start would draw first: the stored settings must have replaced the amber
  // look by now.
  AppSettingsState next = saved.read();
  EXPECT_EQ(next.themeMode, ThemeMode::dark);
  EXPECT_EQ(next.themePalette, ThemePalette::ruby);
  EXPECT_EQ(next.locale.languageCode(), "fr");

  settings->add(ThemePaletteChanged{ThemePalette::sapphire});
  // A change made while the app runs has to reach the preferences as well, not just the look that
  // was loaded.
  ASSERT_TRUE(testing::waitUntil([&] { return saved.read().themePalette == ThemePalette::sapphire; }));
  user->close();
}

// What start-up does after the first frame runs once: right after that frame, or after the wait
// when no frame comes (a window that is not shown).
TEST(AppShellTest, TheStepAfterTheFirstFrameRunsOnce) {
  testing::ensureQtApplication();
  {
    AppShell shell;
    int runs = 0;
    shell.afterFirstFrame([&runs] { ++runs; });
    shell.noteFrameShown();
    shell.noteFrameShown();
    EXPECT_EQ(runs, 0) << "not inside the frame's own signal";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    // Waits past the time limit, so that the fallback for a missing frame has had its chance to
    // run the step a second time.
    testing::processEventsFor(int(AppShell::kFirstFrameWait.count()) + 200);
    EXPECT_EQ(runs, 1);
  }
  {
    AppShell shell;
    int runs = 0;
    shell.afterFirstFrame([&runs] { ++runs; });
    // One turn of the event loop without a frame must not start the step; only the limit may stand
    // in for the frame.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(
        testing::waitUntil([&runs] { return runs == 1; }, int(AppShell::kFirstFrameWait.count()) + 2000));
    // The first frame comes after the limit has already run the step, so it must not run it again.
    shell.noteFrameShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
  }
}

// The background work of an open store begins after the first frame of its home page: a frame drawn
// before start() showed the saved look only.
TEST(AppShellTest, TheStepAfterTheStartedFrameWaitsForAFrameOfTheStartedApp) {
  testing::ensureQtApplication();
  auto repository = std::make_shared<testing::FakeAppSettingsRepository>();
  auto settings = std::make_shared<AppSettingsController>(
      std::make_shared<AppEventBus>(), std::make_shared<LoadAppSettingsUseCase>(repository),
      std::make_shared<SaveAppSettingsUseCase>(repository), std::make_shared<testing::FakeGameConfigStore>());
  auto user = std::make_shared<UserController>(std::make_shared<FixedUser>());
  AppShell shell;
  shell.showBeforeStart(AppSettingsState{});
  int runs = 0;
  shell.afterStartedFrame([&runs] { ++runs; });
  // This frame belongs to the saved look, drawn while the shell is still opening, so it does not
  // count.
  shell.noteFrameShown();
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0);
  shell.attach(settings, user, QStringLiteral("1.0.24"), nullptr);
  QCoreApplication::processEvents();
  // Attaching alone is not enough either: no frame has been drawn since the app was started.
  EXPECT_EQ(runs, 0);
  shell.noteFrameShown();
  EXPECT_EQ(runs, 0) << "not inside the frame's own signal";
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
  shell.noteFrameShown();
  // Neither a further frame nor the passing of the time limit may run the step again.
  testing::processEventsFor(int(AppShell::kFirstFrameWait.count()) + 200);
  EXPECT_EQ(runs, 1);
  user->close();
  settings->close();
}

// A saved look read back: what it holds, or the defaults where a value is missing or cannot be right
// (a damaged or hand-edited preferences file).
TEST(SavedLookTest, ReadsBackWhatWasKeptAndTheDefaultsForWhatCannotBeRight) {
  testing::ensureQtApplication();
  const AppSettingsState defaults;
  struct Case {
    const char* name;
    QVariant mode, palette, language;
    ThemeMode wantMode;
    ThemePalette wantPalette;
    const char* wantLanguage;
  };
  // The values are text, as an ini file gives them back. "1" and "4" read as light and amethyst,
  // and "0" is still valid as the first of each. "3" and "-1" lie outside the known values and
  // "1.5x" is no number, so these fall back to the defaults instead of being cast to an enum value
  // that does not exist.
  const Case cases[] = {
      {"kept", "1", "4", "ja", ThemeMode::light, ThemePalette::amethyst, "ja"},
      {"first of each", "0", "0", "ar", ThemeMode::system, ThemePalette::sapphire, "ar"},
      {"missing", {}, {}, {}, defaults.themeMode, defaults.themePalette, "en"},
      {"out of range", "3", "-1", "", defaults.themeMode, defaults.themePalette, "en"},
      {"not numbers", "dark", "1.5x", "", defaults.themeMode, defaults.themePalette, "en"},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("preferences.ini"));
  // SavedLook gets its QSettings from this function, so the test works on a file in a temporary
  // folder and leaves the usual preferences alone.
  const SavedLook saved([&file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner scope matters: when this QSettings is destroyed it writes its changes out,
      // before the saved look opens the file.
      QSettings settings(file, QSettings::IniFormat);
      settings.clear();
      const std::pair<const char*, QVariant> values[] = {
          {kSavedThemeModeKey, c.mode}, {kSavedThemePaletteKey, c.palette}, {kSavedLanguageKey, c.language}};
      for (const auto& [key, value] : values) {
        // An invalid QVariant leaves the key out altogether, which is how the "missing" case
        // differs from one with a bad value.
        if (value.isValid()) settings.setValue(QString::fromLatin1(key), value);
      }
    }
    const AppSettingsState look = saved.read();
    EXPECT_EQ(look.themeMode, c.wantMode);
    EXPECT_EQ(look.themePalette, c.wantPalette);
    EXPECT_EQ(look.locale.languageCode(), c.wantLanguage);
    // Writing back what was read must be stable, also in the bad cases: there the defaults replace
    // the unusable values, and the next read finds valid ones.
    saved.write(look);
    const AppSettingsState again = saved.read();
    EXPECT_EQ(again.themeMode, look.themeMode);
    EXPECT_EQ(again.themePalette, look.themePalette);
    EXPECT_EQ(again.locale, look.locale);
  }
}

}  // namespace
}  // namespace qv
