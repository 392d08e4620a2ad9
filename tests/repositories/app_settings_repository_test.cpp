/*
 * Checks how the single settings record is stored and what deleting the local data removes from
 * disk. The mapper test works on row objects alone, while the repository test opens an object
 * store in a temporary directory and reads back both through the repository and straight from the
 * box. The deletion test opens no store: it lays out plain files that look like one and inspects
 * what is left. Repository calls return futures, and a test waits on each before it looks at the
 * outcome.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "platform/objectstore/box.h"
#include "platform/objectstore/store.h"
#include "repositories/settings/app_settings_entity_mapper.h"
#include "repositories/settings/app_settings_repository_impl.h"
#include "repositories/settings/local_data_repository.h"
#include "store/schema/store_model.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

// Hands the open store over inside a holder, so that a test can give it to a repository and still
// reach the same boxes itself.
std::shared_ptr<DatabaseHolder> openHolder() {
  objectstore::StoreOptions options;
  options.directory = testing::makeTempDir("store");
  auto holder = std::make_shared<DatabaseHolder>();
  holder->setStore(objectstore::Store::open(buildStoreModel(), options));
  return holder;
}

// uid is left unset, so a comparison of uid in these tests compares an absent value.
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
  // The stored number is the enumerator's position: snail 4, dark 2, amber 3. Reordering an enum
  // would therefore change the meaning of rows already stored.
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
  // The first two rows use valid positions, the last two lie just past the end and below zero. The
  // fallbacks are medium, dark and emerald, not the enumerators at position 0, so clamping to 0
  // would fail here.
  const Case cases[] = {
      {0, 0, 0, BotScoringAnimationSpeed::instant, ThemeMode::system, ThemePalette::sapphire, false},
      {4, 1, 4, BotScoringAnimationSpeed::snail, ThemeMode::light, ThemePalette::amethyst, false},
      {5, 3, 5, BotScoringAnimationSpeed::medium, ThemeMode::dark, ThemePalette::emerald, true},
      {-1, -1, -1, BotScoringAnimationSpeed::medium, ThemeMode::dark, ThemePalette::emerald, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // Created anew for each case, so a warning from an earlier row cannot satisfy or spoil this
    // one's check.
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
    // Compared in both directions: replaced positions must be logged, and valid ones must not
    // produce this warning.
    EXPECT_EQ(log.messages().find("[warning] Stored index") != std::string::npos, c.warns) << log.messages();
  }
}

TEST(AppSettingsRepositoryTest, KeepsOneRowThatEverySaveOverwrites) {
  auto holder = openHolder();
  AppSettingsRepositoryImpl repository(holder, std::make_shared<AppSettingsEntityMapper>());
  // A store without a row loads as no value, not as default settings.
  EXPECT_FALSE(repository.load().result().has_value());

  repository
      .save(settings(0, BotScoringAnimationSpeed::fast, ThemeMode::light, ThemePalette::ruby, "de", true))
      .waitForFinished();
  // Differs from the first save in every field but uid, so anything kept from the old row would
  // show. The id 77 is no id the store gave out.
  const AppSettings second =
      settings(77, BotScoringAnimationSpeed::snail, ThemeMode::dark, ThemePalette::amber, "he", false);
  repository.save(second).waitForFinished();

  const auto rows = holder->store()->box<AppSettingsModel>().getAll();
  ASSERT_EQ(rows.size(), 1u);
  const std::optional<AppSettings> loaded = repository.load().result();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ((*loaded)->id, rows[0].id);
  // The caller's id is not taken over. Saves with id 0 and id 77 end in the same row, which comes
  // back under its own id.
  EXPECT_NE((*loaded)->id, 77);
  EXPECT_EQ((*loaded)->uid, second->uid);
  EXPECT_EQ((*loaded)->botScoringSpeed, BotScoringAnimationSpeed::snail);
  EXPECT_EQ((*loaded)->themePalette, ThemePalette::amber);
  EXPECT_EQ((*loaded)->languageCode, "he");
  EXPECT_FALSE((*loaded)->showTutorial);
}

// The store's folder goes with everything in it; the rest of the documents folder stays. Without a
// documents folder nothing is deleted and the future fails.
TEST(LocalDataRepositoryTest, DeleteAllDataTakesTheStoreFolderAndOnlyIt) {
  const QString documents = QString::fromStdString(testing::makeTempDir("documents").string());
  struct Case {
    const char* name;
    std::optional<QString> documents;
    bool storeThere;
    bool fails;
  };
  // The last two cases withhold a usable path while the folder exists. QDir takes an empty path as
  // the current directory, so it has to be refused like an absent one, or deletion would look in
  // the working directory.
  const Case cases[] = {
      {"a store with its rows", documents, true, false},
      {"no store yet", documents, false, false},
      {"no documents folder", std::nullopt, true, true},
      {"an empty documents path", QString(), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QDir root(documents);
    // The cases share one documents folder, so its content is put back each time. The nested file
    // makes obx_db a non-empty tree that needs a recursive removal.
    root.mkpath("obx_db/inner");
    ASSERT_TRUE(QFile(root.filePath("obx_db/inner/data.mdb")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile(root.filePath("keep.txt")).open(QIODevice::WriteOnly));
    if (!c.storeThere) QDir(root.filePath("obx_db")).removeRecursively();
    LocalDataRepositoryImpl repository([&] { return c.documents; });
    QFuture<void> deleted = repository.deleteAllData();
    bool failed = false;
    // QFuture rethrows a stored exception from waitForFinished, which is how a failed deletion
    // becomes visible here.
    try {
      deleted.waitForFinished();
    } catch (const std::exception&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    // A failed deletion leaves the folder and a successful one ends without it, also when there
    // was none to begin with, so one flag serves both checks.
    EXPECT_EQ(root.exists("obx_db"), c.fails);
    EXPECT_TRUE(root.exists("keep.txt"));
  }
}

}  // namespace
}  // namespace qv
