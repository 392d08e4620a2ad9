/*
 * Drives the settings controller through its events against fake storage and checks three effects:
 * the state it emits, the bot speed it puts on the event bus, and what it saves. A test adds
 * events, runs the manual scheduler and then reads the results, so nothing waits on real time. A
 * load has to succeed before changes are stored; until then they alter the visible state and leave
 * a warning in the log. Most settings go into a row of the repository, while the game
 * configuration mode has a store of its own.
 */
#include "settings/app_settings_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "session/app_event_bus.h"
#include "tests/support/fake_settings_services.h"
#include "tests/support/log_capture.h"
#include "tests/support/manual_scheduler.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

using testing::FakeAppSettingsRepository;
using testing::FakeGameConfigStore;

// Builds a row as the repository would hand it out. Its id of 1 sets it apart from the rows the
// controller writes, which carry id 0.
AppSettings storedSettings(BotScoringAnimationSpeed speed, ThemeMode mode, ThemePalette palette,
                           std::string language, bool tutorial) {
  return AppSettings({.id = 1,
                      .uid = std::nullopt,
                      .botScoringSpeed = speed,
                      .themeMode = mode,
                      .themePalette = palette,
                      .languageCode = std::move(language),
                      .showTutorial = tutorial});
}

class AppSettingsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureQtApplication(); }

  // Builds the controller over whatever the members hold at this moment, so a test that wants a
  // fresh repository, store or bus must replace it before the call. A further call replaces the
  // controller and the subscription but keeps what was recorded, which is why the loops clear the
  // vectors themselves.
  void start() {
    controller_ = std::make_unique<AppSettingsController>(
        bus_, std::make_shared<LoadAppSettingsUseCase>(repository_),
        std::make_shared<SaveAppSettingsUseCase>(repository_), store_, scheduler_);
    subscription_ = controller_->subscribe([this](const AppSettingsState& state) {
      emitted_.push_back(state);
      busSpeedAtEmit_.push_back(bus_->botScoringSpeed());
    });
  }
  // Adding the event is not enough: the load completes when the manual scheduler runs its pending
  // tasks.
  void loadNow() {
    controller_->add(AppSettingsLoadRequested{});
    scheduler_->runPending();
  }

  std::shared_ptr<testing::ManualScheduler> scheduler_ = std::make_shared<testing::ManualScheduler>();
  // Members are initialised in the order they are declared, and the bus takes the scheduler, so
  // scheduler_ must stay above it.
  std::shared_ptr<AppEventBus> bus_ = std::make_shared<AppEventBus>(scheduler_);
  std::shared_ptr<FakeAppSettingsRepository> repository_ = std::make_shared<FakeAppSettingsRepository>();
  std::shared_ptr<FakeGameConfigStore> store_ = std::make_shared<FakeGameConfigStore>();
  std::unique_ptr<AppSettingsController> controller_;
  Subscription subscription_;
  std::vector<AppSettingsState> emitted_;
  // The bus speed as read inside the listener, with the same index as the state in emitted_.
  // Reading the bus after the run could not show which of the two came first.
  std::vector<BotScoringAnimationSpeed> busSpeedAtEmit_;
};

TEST_F(AppSettingsControllerTest, LoadsTheStoredRowOrKeepsTheDefaultsAndWritesNothing) {
  struct Case {
    const char* name;
    std::optional<AppSettings> row;
    DefaultGameConfigMode storedMode;
    AppSettingsState expected;
  };
  AppSettingsState defaults;
  // With no row stored, the loaded state differs from the initial one in this flag alone.
  defaults.isLoaded = true;
  AppSettingsState fromRow = defaults;
  fromRow.themeMode = ThemeMode::light;
  fromRow.themePalette = ThemePalette::ruby;
  fromRow.locale = Locale("pt");
  fromRow.botScoringSpeed = BotScoringAnimationSpeed::snail;
  fromRow.showTutorial = false;
  // This value comes from the game configuration store and not from the row, hence the separate
  // storedMode in the cases.
  fromRow.defaultGameConfigMode = DefaultGameConfigMode::lastUsed;
  const Case cases[] = {
      {"no row", std::nullopt, DefaultGameConfigMode::standard, defaults},
      {"a row",
       storedSettings(BotScoringAnimationSpeed::snail, ThemeMode::light, ThemePalette::ruby, "pt", false),
       DefaultGameConfigMode::lastUsed, fromRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repository_ = std::make_shared<FakeAppSettingsRepository>();
    repository_->stored = c.row;
    store_->mode = c.storedMode;
    // A new bus for each case, so that a speed left by an earlier case cannot pass for the one
    // loaded now.
    bus_ = std::make_shared<AppEventBus>(scheduler_);
    emitted_.clear();
    busSpeedAtEmit_.clear();
    start();
    EXPECT_EQ(controller_->state(), AppSettingsState{});  // before the load: dark, emerald, English
    loadNow();

    // Row and configuration mode come from two places but must go out together in one state. A
    // count of 2 would mean that listeners saw a half-loaded state.
    ASSERT_EQ(emitted_.size(), 1u);
    EXPECT_EQ(emitted_[0], c.expected);
    // The bus knew the stored speed before the loaded state went out.
    EXPECT_EQ(busSpeedAtEmit_[0], c.expected.botScoringSpeed);
    EXPECT_TRUE(repository_->saved.empty());
    EXPECT_TRUE(store_->saved.empty());
  }
}

TEST_F(AppSettingsControllerTest, EachChangeEmitsOnceAndSavesTheWholeStateOrOnlyWhatItOwns) {
  struct Case {
    const char* name;
    AppSettingsEvent event;
    std::function<void(AppSettingsState&)> change;  // empty: nothing emitted
    bool savesRow;
    bool savesMode;
  };
  // A locale is reduced to its language, so the tag de_AT ends up as "de", and the old code "iw"
  // becomes "he". The configuration mode is saved to its own store without writing a row, and the
  // version is shown but saved nowhere.
  const Case cases[] = {
      {"theme mode", ThemeModeChanged{ThemeMode::light}, [](auto& s) { s.themeMode = ThemeMode::light; },
       true, false},
      {"palette", ThemePaletteChanged{ThemePalette::amber},
       [](auto& s) { s.themePalette = ThemePalette::amber; }, true, false},
      {"locale", LocaleChanged{Locale::fromTag("de_AT")}, [](auto& s) { s.locale = Locale("de"); }, true,
       false},
      {"deprecated language", LocaleChanged{Locale("iw")}, [](auto& s) { s.locale = Locale("he"); }, true,
       false},
      {"no locale", LocaleChanged{std::nullopt}, {}, false, false},
      {"bot speed", BotScoringSpeedChanged{BotScoringAnimationSpeed::fast},
       [](auto& s) { s.botScoringSpeed = BotScoringAnimationSpeed::fast; }, true, false},
      {"tutorial", ShowTutorialChanged{false}, [](auto& s) { s.showTutorial = false; }, true, false},
      {"configuration mode", DefaultGameConfigModeChanged{DefaultGameConfigMode::lastUsed},
       [](auto& s) { s.defaultGameConfigMode = DefaultGameConfigMode::lastUsed; }, false, true},
      {"version", AppVersionSet{"1.0.24"}, [](auto& s) { s.versionText = "1.0.24"; }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repository_ = std::make_shared<FakeAppSettingsRepository>();
    store_ = std::make_shared<FakeGameConfigStore>();
    start();
    loadNow();
    // Drops the state emitted by the load, so the count below belongs to the event alone.
    emitted_.clear();
    // Copied before the event is added, so the case's function has to apply just the one
    // difference.
    AppSettingsState expected = controller_->state();

    controller_->add(c.event);
    scheduler_->runPending();

    if (c.change) {
      c.change(expected);
      ASSERT_EQ(emitted_.size(), 1u);
      EXPECT_EQ(emitted_[0], expected);
    } else {
      EXPECT_TRUE(emitted_.empty());
    }
    ASSERT_EQ(repository_->saved.size(), c.savesRow ? 1u : 0u);
    if (c.savesRow) {
      // A save writes the whole state: the fields that the event did not touch must be in the row
      // too, or changing one setting would lose the others.
      const AppSettings& row = repository_->saved[0];
      EXPECT_EQ(row->id, 0);
      EXPECT_EQ(row->botScoringSpeed, expected.botScoringSpeed);
      EXPECT_EQ(row->themeMode, expected.themeMode);
      EXPECT_EQ(row->themePalette, expected.themePalette);
      EXPECT_EQ(row->languageCode, expected.locale.languageCode());
      EXPECT_EQ(row->showTutorial, expected.showTutorial);
    }
    EXPECT_EQ(store_->saved.size(), c.savesMode ? 1u : 0u);
  }
}

TEST_F(AppSettingsControllerTest, TheBotSpeedReachesTheBusAndEverySaveHasAFreshUid) {
  start();
  loadNow();
  controller_->add(BotScoringSpeedChanged{BotScoringAnimationSpeed::slow});
  controller_->add(ThemeModeChanged{ThemeMode::system});
  controller_->add(ThemeModeChanged{ThemeMode::dark});
  // All three events are waiting by now. Each must still get its own save, so saves are not merged
  // into one.
  scheduler_->runPending();

  EXPECT_EQ(bus_->botScoringSpeed(), BotScoringAnimationSpeed::slow);
  ASSERT_EQ(repository_->saved.size(), 3u);
  std::set<std::string> uids;
  for (const AppSettings& row : repository_->saved) uids.insert(row->uid);
  // The set drops duplicates, so 3 entries mean that the three saves had three different uids.
  EXPECT_EQ(uids.size(), 3u);
  // The last save came from a theme change, yet it carries the speed set two events earlier.
  EXPECT_EQ(repository_->saved.back()->botScoringSpeed, BotScoringAnimationSpeed::slow);
}

TEST_F(AppSettingsControllerTest, BeforeALoadOrAfterAFailedOneChangesAreShownButNeverSaved) {
  struct Case {
    const char* name;
    bool load;
    std::exception_ptr loadError;
  };
  const Case cases[] = {
      {"not loaded yet", false, nullptr},
      {"load failed", true, std::make_exception_ptr(std::runtime_error("store broken"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the warning of one case cannot satisfy the check of the next.
    testing::LogCapture log;
    repository_ = std::make_shared<FakeAppSettingsRepository>();
    // The row holds ruby and "de". Saving the amethyst change on top of the unloaded defaults
    // would replace that "de" with the default language, which is the loss this rule prevents.
    repository_->stored =
        storedSettings(BotScoringAnimationSpeed::fast, ThemeMode::light, ThemePalette::ruby, "de", true);
    repository_->loadError = c.loadError;
    start();
    if (c.load) loadNow();

    controller_->add(ThemePaletteChanged{ThemePalette::amethyst});
    scheduler_->runPending();

    // A failed load leaves this false, just as if no load had been asked for, so both cases take
    // the same path.
    EXPECT_FALSE(controller_->state().isLoaded);
    EXPECT_EQ(controller_->state().themePalette, ThemePalette::amethyst);
    EXPECT_TRUE(repository_->saved.empty());
    EXPECT_NE(log.messages().find("[warning] App settings changed before the stored ones were loaded"),
              std::string::npos)
        << log.messages();
  }
}

}  // namespace
}  // namespace qv
