#include <gtest/gtest.h>

#include "platform/objectstore/box.h"
#include "platform/objectstore/store.h"
#include "repositories/settings/app_settings_entity_mapper.h"
#include "repositories/settings/app_settings_repository_impl.h"
#include "store/schema/store_model.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

std::shared_ptr<DatabaseHolder> openHolder() {
  objectstore::StoreOptions options;
  options.directory = testing::makeTempDir("store");
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(objectstore::Store::open(buildStoreModel(), options));
  return holder;
}

AppSettings settings(std::int64_t id, BotScoringAnimationSpeed speed, ThemeMode mode, ThemePalette palette,
                     std::string language, bool tutorial) {
  return AppSettings({.id = id,
                      .uid = std::nullopt,
                      .botScoringSpeed = speed,
                      .themeMode = mode,
                      .themePalette = palette,
                      .languageCode = std::move(language),
                      .showTutorial = tutorial});
}

TEST(AppSettingsEntityMapperTest, StoresEnumsByPositionAndReadsPositionsOutsideAsDefaults) {
  const AppSettingsEntityMapper mapper;
  const AppSettingsModel row = mapper.toEntity(
      settings(4, BotScoringAnimationSpeed::snail, ThemeMode::dark, ThemePalette::amber, "pt", false));
  EXPECT_EQ(row.id, 4);
  EXPECT_EQ(row.botScoringSpeedIndex, 4);
  EXPECT_EQ(row.themeModeIndex, 2);
  EXPECT_EQ(row.themePaletteIndex, 3);
  EXPECT_EQ(row.languageCode, "pt");
  EXPECT_FALSE(row.showTutorial);

  struct Case {
    std::int64_t speed, mode, palette;
    BotScoringAnimationSpeed expectedSpeed;
    ThemeMode expectedMode;
    ThemePalette expectedPalette;
    bool warns;
  };
  const Case cases[] = {
      {0, 0, 0, BotScoringAnimationSpeed::instant, ThemeMode::system, ThemePalette::sapphire, false},
      {4, 1, 4, BotScoringAnimationSpeed::snail, ThemeMode::light, ThemePalette::amethyst, false},
      {5, 3, 5, BotScoringAnimationSpeed::medium, ThemeMode::dark, ThemePalette::emerald, true},
      {-1, -1, -1, BotScoringAnimationSpeed::medium, ThemeMode::dark, ThemePalette::emerald, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    testing::LogCapture log;
    AppSettingsModel stored = row;
    stored.botScoringSpeedIndex = c.speed;
    stored.themeModeIndex = c.mode;
    stored.themePaletteIndex = c.palette;
    const AppSettings read = mapper.fromEntity(stored);
    EXPECT_EQ(read->botScoringSpeed, c.expectedSpeed);
    EXPECT_EQ(read->themeMode, c.expectedMode);
    EXPECT_EQ(read->themePalette, c.expectedPalette);
    EXPECT_EQ(read->uid, row.uid);
    EXPECT_EQ(read->languageCode, "pt");
    EXPECT_EQ(log.messages().find("[warning] Stored index") != std::string::npos, c.warns) << log.messages();
  }
}

TEST(AppSettingsRepositoryTest, KeepsOneRowThatEverySaveOverwrites) {
  auto holder = openHolder();
  AppSettingsRepositoryImpl repository(holder, std::make_shared<AppSettingsEntityMapper>());
  EXPECT_FALSE(repository.load().result().has_value());

  repository
      .save(settings(0, BotScoringAnimationSpeed::fast, ThemeMode::light, ThemePalette::ruby, "de", true))
      .waitForFinished();
  const AppSettings second =
      settings(77, BotScoringAnimationSpeed::snail, ThemeMode::dark, ThemePalette::amber, "he", false);
  repository.save(second).waitForFinished();

  const auto rows = holder->store()->box<AppSettingsModel>().getAll();
  ASSERT_EQ(rows.size(), 1u);
  const std::optional<AppSettings> loaded = repository.load().result();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ((*loaded)->id, rows[0].id);
  EXPECT_NE((*loaded)->id, 77);
  EXPECT_EQ((*loaded)->uid, second->uid);
  EXPECT_EQ((*loaded)->botScoringSpeed, BotScoringAnimationSpeed::snail);
  EXPECT_EQ((*loaded)->themePalette, ThemePalette::amber);
  EXPECT_EQ((*loaded)->languageCode, "he");
  EXPECT_FALSE((*loaded)->showTutorial);
}

}  // namespace
}  // namespace qv
