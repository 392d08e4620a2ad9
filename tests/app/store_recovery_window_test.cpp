#include <gtest/gtest.h>

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/app_main.h"
#include "app/shell/app_shell.h"
#include "app/shell/saved_look.h"
#include "app/startup/start_up.h"
#include "l10n/l10n.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/data_file_check.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store.h"
#include "platform/router/route_stack_model.h"
#include "repositories/x01/x01_game_writer.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/data_file_pages.h"
#include "tests/support/default_user.h"
#include "tests/support/gui_app_environment.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"
#include "tests/support/raw_lmdb.h"
#include "tests/support/stored_participants.h"
#include "tests/support/temp_home.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/window_taps.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new testing::GuiAppEnvironment);

constexpr int kGames = 120;

// The app's store, filled with X01 games of one user: their uids by row id.
std::map<std::int64_t, std::string> storeWithGames(const fs::path& directory) {
  std::map<std::int64_t, std::string> uidOf;
  auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
  const User user = testing::putDefaultUser(*store);
  store->runInTransaction(objectstore::TxMode::write, [&] {
    for (int i = 0; i < kGames; ++i) {
      testing::X01GameShape shape{.setsPlayed = 1, .legsPerSet = 2 + i % 2, .visitsPerLeg = 4 + i % 3};
      shape.dateMs += i * 60'000;
      X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
    }
    for (const X01GameModel& row : store->box<X01GameModel>().getAll()) uidOf[row.id] = row.uid;
  });
  return uidOf;
}

// The app's store, filled with X01 games of one user; then one page of game rows zeroed, as a disk
// loses a block. Returns the uids of the games whose rows sat on that page.
std::vector<std::string> damagedStoreWithGames(const fs::path& directory) {
  std::map<std::int64_t, std::string> uidOf = storeWithGames(directory);
  const std::uint32_t gameEntity =
      objectstore::Store::open(buildStoreModel(), {.directory = directory})->box<X01GameModel>().entityId();
  std::map<std::uint64_t, std::vector<std::string>> onPage;
  objectstore::detail::SalvageVisitor where;
  where.wanted = [&](const std::string& name) { return name == "e" + std::to_string(gameEntity); };
  where.entry = [&](const objectstore::detail::SalvagedEntry& row) {
    std::int64_t id = 0;
    std::memcpy(&id, row.key.data(), sizeof(id));
    onPage[row.valueOffset / 4096].push_back(uidOf[id]);
  };
  objectstore::detail::salvageDataFile(directory, where);
  const auto& [page, uids] = *onPage.begin();
  std::fstream file(directory / "data.mdb", std::ios::in | std::ios::out | std::ios::binary);
  const std::vector<char> zeros(4096, 0);
  file.seekp(static_cast<std::streamoff>(page * 4096));
  file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return uids;
}

QQuickItem* visibleItem(QQuickWindow* window, const QString& name) {
  for (QQuickItem* item : testing::itemsNamed(window->contentItem(), name)) {
    if (item->isVisible()) return item;
  }
  return nullptr;
}

// The app's store folder under the test's temporary HOME.
fs::path appStoreDirectory() {
  return fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
         kStoreDirectoryName;
}

// Starts the app in `engine`: its window, sized as a desktop window, or null when it did not start.
QQuickWindow* startApp(QQmlApplicationEngine& engine) {
  if (!appMain(engine)) return nullptr;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (window != nullptr) window->resize(1280, 800);
  return window;
}

QObject* shellOf(QQmlApplicationEngine& engine) {
  return engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppShell"));
}

// Clicks the visible item named `name` as a window receives a click: the pointer moves onto its
// middle, presses and lets go, where the page is laid out now (opened details move the buttons).
void clickAsAUser(QQuickWindow* window, const QString& name) {
  QQuickItem* item = visibleItem(window, name);
  ASSERT_NE(item, nullptr) << name.toStdString();
  testing::tapItem(window, item);
}

// The folders beside the store's that hold a store set aside ("obx_db-damaged-...").
std::set<fs::path> foldersSetAside() {
  std::set<fs::path> out;
  const fs::path store = appStoreDirectory();
  if (!fs::exists(store.parent_path())) return out;
  for (const auto& entry : fs::directory_iterator(store.parent_path()))
    if (entry.path().filename().string().rfind(store.filename().string() + "-damaged-", 0) == 0)
      out.insert(entry.path());
  return out;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Presses Recover on the failure page of a damaged store and waits until the app starts on the copy.
bool recoverFromTheFailurePage(QQuickWindow* window, QObject* shell) {
  if (!testing::waitUntil([&] { return visibleItem(window, "recoverButton") != nullptr; })) return false;
  QMetaObject::invokeMethod(visibleItem(window, "recoverButton"), "clicked");
  return testing::waitUntil([&] { return shell->property("started").toBool(); });
}

// Under a real display with QUORVEL_SCREENSHOT_DIR set: the window once the dialog or page has come
// in, in that folder (made when it does not exist).
void saveScreenshot(QQuickWindow* window, const char* name, int settleMs = 1500) {
  const QString screenshots = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (screenshots.isEmpty()) return;
  ASSERT_TRUE(QDir().mkpath(screenshots)) << screenshots.toStdString();
  testing::processEventsFor(settleMs);
  EXPECT_TRUE(window->grabWindow().save(QDir(screenshots).filePath(name))) << name;
}

// Whether the shown text item `name`, as the window draws it, wraps onto more than one line and breaks
// each only after a space or a path's "/".
::testing::AssertionResult readsInWholeWords(QQuickWindow* window, const QString& name) {
  testing::LineBreakReading read;
  const bool whole = testing::waitUntil([&] {
    const QQuickItem* text = visibleItem(window, name);
    if (text == nullptr) return false;
    read = testing::readLineBreaks(window->grabWindow(), text);
    return read.lines.size() > 1 && read.inside.isEmpty();
  });
  if (whole) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name.toStdString() << ": " << read.lines.join(" | ").toStdString()
                                       << " " << read.inside.join("; ").toStdString();
}

// Each test starts from the default saved look, whatever look the one before left in the
// preferences: a recovery keeps the look the window showed.
class StoreRecoveryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    SavedLook().write(AppSettingsState{});
  }
};

// The store opens after the window's first frame: a window closed before that ends the app cleanly,
// without opening the store on the way out (the app's loop ends with the close, so nothing runs in
// between here either). Runs before the damaged store is made.
TEST_F(StoreRecoveryWindowTest, AWindowClosedBeforeTheStoreOpensEndsCleanly) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  ASSERT_FALSE(fs::exists(directory));
  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  EXPECT_TRUE(shell->property("opening").toBool());
  EXPECT_FALSE(shell->property("started").toBool());
  window->close();
  delete engine;
  appShutdown();
  EXPECT_FALSE(fs::exists(directory)) << "the store was opened while the app ended";
}

// A start on a damaged store: the failure page explains and offers its actions; recovery brings
// back every game whose rows were sound, keeps the damaged store untouched beside it, starts the
// app and says how many games it could not bring back.
TEST_F(StoreRecoveryWindowTest, ADamagedStoreIsRecoveredFromTheFailurePage) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::create_directories(directory);
  const std::vector<std::string> lost = damagedStoreWithGames(directory);
  ASSERT_FALSE(lost.empty());
  std::ifstream damagedIn(directory / "data.mdb", std::ios::binary);
  const std::string damagedBytes((std::istreambuf_iterator<char>(damagedIn)),
                                 std::istreambuf_iterator<char>());

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  const QString screenshots = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");

  // The store opens after the first frame: the failure page follows the home page at once.
  ASSERT_TRUE(testing::waitUntil([&] { return shell->property("storeDamaged").toBool(); }));
  EXPECT_FALSE(shell->property("started").toBool());
  EXPECT_FALSE(shell->property("opening").toBool());
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "recoverButton") != nullptr; }));
  for (const char* action : {"startEmptyButton", "quitButton", "detailsToggle"})
    EXPECT_NE(visibleItem(window, action), nullptr) << action;
  EXPECT_EQ(visibleItem(window, "failureDetails"), nullptr);
  QMetaObject::invokeMethod(visibleItem(window, "detailsToggle"), "clicked");
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "failureDetails") != nullptr; }));
  EXPECT_TRUE(visibleItem(window, "failureDetails")->property("text").toString().contains("damaged"));
  // In narrow windows the store's words wrap between words, never inside one.
  for (const int width : {480, 530, 600}) {
    window->resize(width, 800);
    testing::processEventsFor(50);
    EXPECT_TRUE(readsInWholeWords(window, "failureDetails")) << width << " px wide";
  }
  window->resize(1280, 800);
  saveScreenshot(window, "store-damaged.png", 1200);

  QMetaObject::invokeMethod(visibleItem(window, "recoverButton"), "clicked");
  ASSERT_TRUE(testing::waitUntil([&] { return shell->property("started").toBool(); }));
  EXPECT_EQ(shell->property("gamesNotRecovered").toInt(), static_cast<int>(lost.size()));
  const fs::path kept = shell->property("damagedStoreKeptIn").toString().toStdString();
  EXPECT_NE(kept.filename().string().find("obx_db-damaged-"), std::string::npos) << kept;
  std::ifstream keptIn(kept / "data.mdb", std::ios::binary);
  EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(keptIn)), std::istreambuf_iterator<char>()) ==
              damagedBytes)
      << "the damaged file is kept untouched";
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    std::size_t games = 0;
    store->runInTransaction(objectstore::TxMode::read, [&] {
      for (const X01GameModel& row : store->box<X01GameModel>().getAll()) {
        ++games;
        EXPECT_EQ(std::find(lost.begin(), lost.end(), row.uid), lost.end()) << row.uid;
      }
    });
    EXPECT_EQ(games, kGames - lost.size());
  }
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "storeRecoveredText") != nullptr; }));
  EXPECT_TRUE(visibleItem(window, "storeRecoveredText")
                  ->property("text")
                  .toString()
                  .contains(QString::number(lost.size())));
  EXPECT_EQ(visibleItem(window, "settingsNotRecoveredText"), nullptr) << "the store held no settings row";
  // The long folder wraps after its "/", its name whole.
  EXPECT_TRUE(readsInWholeWords(window, "damagedKeptText"));
  EXPECT_EQ(visibleItem(window, "earlierSavesText"), nullptr) << "the headers tell the newest commit";
  if (!screenshots.isEmpty()) saveScreenshot(window, "store-recovered.png");
  // The same dialog read from the right: the damaged folder's path stays whole in its line, isolated
  // once, as the translated line isolates its argument.
  QObject* settings = engine->singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppSettings"));
  QMetaObject::invokeMethod(settings, "setLanguage", Q_ARG(QString, QStringLiteral("ar")));
  const QString arabic = QString::fromStdString(lookupL10n(Locale("ar"))->damagedFileKept(kept.string()));
  const QChar isolate(0x2068);
  QString shown;
  EXPECT_TRUE(testing::waitUntil([&] {
    QQuickItem* line = visibleItem(window, "damagedKeptText");
    shown = line != nullptr ? line->property("text").toString() : QString();
    return shown.startsWith(arabic.left(arabic.indexOf(isolate) + 1));
  })) << shown.toStdString();
  EXPECT_EQ(shown.count(isolate), 1) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QChar(0x200E))) << "no marks besides the line's own isolate";
  if (!screenshots.isEmpty()) saveScreenshot(window, "store-recovered-ar.png");
  QMetaObject::invokeMethod(settings, "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  EXPECT_TRUE(testing::waitUntil(
      [&] { return settings->property("languageCode").toString() == QStringLiteral("en"); }));
  delete engine;
  appShutdown();
}

// A file in the store's folder that does not open is never a dead end: the failure page offers Start
// without saved games and Quit, and Recover games only where the file holds pages of rows. Another
// program's LMDB file opens in LMDB but is no store of ours. Starting without saved games opens an
// empty store, the folder with the file kept aside untouched.
TEST_F(StoreRecoveryWindowTest, AStoreFileThatDoesNotOpenCanBeSetAsideFromTheFailurePage) {
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool recoverable;
    const char* detail;
    const char* screenshot;
  } cases[] = {
      {"another program's file",
       [](const fs::path& directory) {
         std::ofstream out(directory / "data.mdb", std::ios::binary);
         for (int i = 0; i < 300'000; ++i) out.put(static_cast<char>((i * 7919LL) % 251));
       },
       false, "not a store", "store-not-opened.png"},
      {"another program's LMDB file",
       [](const fs::path& directory) { testing::writeForeignLmdbFile(directory); }, false, "not a store",
       nullptr},
      {"another program's LMDB file keeping a model",
       [](const fs::path& directory) { testing::writeOtherProgramsLmdbWithModel(directory); }, false,
       "not a store", nullptr},
      {"another program's LMDB file without entries",
       [](const fs::path& directory) { testing::writeOtherProgramsLmdb(directory, nullptr); }, false,
       "not a store", nullptr},
      {"a store cut to its headers",
       [](const fs::path& directory) {
         damagedStoreWithGames(directory);
         fs::resize_file(directory / "data.mdb", 8192);
       },
       false, "damaged", nullptr},
      {"a new store cut to its headers and a page",
       [](const fs::path& directory) {
         objectstore::Store::open(buildStoreModel(), {.directory = directory});
         fs::remove(directory / "lock.mdb");
         fs::resize_file(directory / "data.mdb", 12288);
       },
       false, "damaged", nullptr},
      {"a store cut inside its headers",
       [](const fs::path& directory) {
         damagedStoreWithGames(directory);
         fs::resize_file(directory / "data.mdb", 5000);
       },
       false, "not a store", nullptr},
      {"a store whose two headers are lost",
       [](const fs::path& directory) {
         damagedStoreWithGames(directory);
         testing::zeroPage(directory, 0);
         testing::zeroPage(directory, 1);
       },
       true, "damaged", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = appStoreDirectory();
    fs::remove_all(directory);
    fs::create_directories(directory);
    c.make(directory);
    const std::string fileBytes = bytesOf(directory / "data.mdb");
    const auto folder = testing::folderAsItIs(directory);
    const std::set<fs::path> asideBefore = foldersSetAside();

    auto* engine = new QQmlApplicationEngine;
    QQuickWindow* window = startApp(*engine);
    ASSERT_NE(window, nullptr);
    QObject* shell = shellOf(*engine);
    ASSERT_TRUE(testing::waitUntil([&] { return shell->property("storeFileUnopened").toBool(); }));
    EXPECT_EQ(shell->property("storeDamaged").toBool(), c.recoverable);
    ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "startEmptyButton") != nullptr; }));
    EXPECT_NE(visibleItem(window, "quitButton"), nullptr);
    EXPECT_EQ(visibleItem(window, "recoverButton") != nullptr, c.recoverable);
    EXPECT_EQ(visibleItem(window, "failureTitle")->property("text").toString(),
              c.recoverable ? "The file of your saved games is damaged"
                            : "The file of your saved games cannot be opened");
    clickAsAUser(window, "detailsToggle");
    ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "failureDetails") != nullptr; }));
    EXPECT_TRUE(visibleItem(window, "failureDetails")->property("text").toString().contains(c.detail));
    // The pictured page at rest: the pointer off the toggle it pressed.
    QTest::mouseMove(window, QPoint(4, 4));
    if (c.screenshot != nullptr) saveScreenshot(window, c.screenshot, 1200);

    clickAsAUser(window, "startEmptyButton");
    ASSERT_TRUE(testing::waitUntil([&] { return shell->property("started").toBool(); }))
        << "the page shows " << shell->property("startupError").toString().toStdString();
    EXPECT_FALSE(shell->property("storeFileUnopened").toBool());
    delete engine;
    appShutdown();

    std::set<fs::path> aside = foldersSetAside();
    for (const fs::path& before : asideBefore) aside.erase(before);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(bytesOf(*aside.begin() / "data.mdb") == fileBytes) << "the file is kept untouched";
    EXPECT_TRUE(testing::folderAsItIs(*aside.begin()) == folder) << "nothing beside it changed or added";
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    store->runInTransaction(objectstore::TxMode::read, [&] {
      EXPECT_EQ(store->box<X01GameModel>().count(), 0u) << "a new, empty store";
    });
  }
}

// Another program's LMDB file is left as it was when the player quits at the failure page: its
// bytes, its mode, its lock file, and nothing added beside it.
TEST_F(StoreRecoveryWindowTest, AnotherProgramsLmdbFileIsLeftAsItWasOnQuit) {
  const struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"keeping a model",
       [](const fs::path& directory) { testing::writeOtherProgramsLmdbWithModel(directory); }},
      {"without entries",
       [](const fs::path& directory) { testing::writeOtherProgramsLmdb(directory, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path directory = appStoreDirectory();
    fs::remove_all(directory);
    c.make(directory);
    const auto folder = testing::folderAsItIs(directory);
    const std::set<fs::path> asideBefore = foldersSetAside();

    auto* engine = new QQmlApplicationEngine;
    QQuickWindow* window = startApp(*engine);
    ASSERT_NE(window, nullptr);
    QObject* shell = shellOf(*engine);
    ASSERT_TRUE(testing::waitUntil([&] { return shell->property("storeFileUnopened").toBool(); }));
    ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "quitButton") != nullptr; }));
    EXPECT_EQ(visibleItem(window, "recoverButton"), nullptr);
    clickAsAUser(window, "quitButton");
    testing::processEventsFor(200);
    delete engine;
    appShutdown();

    EXPECT_TRUE(testing::folderAsItIs(directory) == folder) << "the file and its folder as they were";
    EXPECT_EQ(foldersSetAside(), asideBefore);
  }
}

// Our own store that lost both copies of its model still holds every row: the failure page offers
// Recover, and the recovery brings back every game.
TEST_F(StoreRecoveryWindowTest, AStoreThatLostItsModelIsRecoveredWholeFromTheFailurePage) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  fs::create_directories(directory);
  const std::map<std::int64_t, std::string> uidOf = storeWithGames(directory);
  testing::writeStraightIntoLmdb(directory, [](MDB_txn* txn) {
    MDB_dbi meta = 0;
    ASSERT_EQ(mdb_dbi_open(txn, "meta", 0, &meta), 0);
    for (std::string key : {"model", "model.copy"}) {
      MDB_val k{key.size(), key.data()};
      ASSERT_EQ(mdb_del(txn, meta, &k, nullptr), 0);
    }
  });

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  ASSERT_TRUE(testing::waitUntil([&] { return shell->property("storeFileUnopened").toBool(); }));
  EXPECT_TRUE(shell->property("storeDamaged").toBool());
  ASSERT_TRUE(recoverFromTheFailurePage(window, shell));
  EXPECT_EQ(shell->property("gamesNotRecovered").toInt(), 0);
  delete engine;
  appShutdown();

  auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
  std::set<std::string> uids;
  store->runInTransaction(objectstore::TxMode::read, [&] {
    for (const X01GameModel& row : store->box<X01GameModel>().getAll()) uids.insert(row.uid);
  });
  std::set<std::string> saved;
  for (const auto& [id, uid] : uidOf) saved.insert(uid);
  EXPECT_EQ(uids, saved);
}

// Both headers lost and the file cut short take the newest free list with them: nothing left tells a
// game's last save from an earlier one on a page it no longer uses, and the recovered dialog says
// so beside the count that cannot be known.
TEST_F(StoreRecoveryWindowTest, TheRecoveredDialogSaysAGameMayBeBackAtAnEarlierSave) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    for (int i = 0; i < 40; ++i) {
      testing::X01GameShape shape{.setsPlayed = 1, .legsPerSet = 2, .visitsPerLeg = 4 + i % 3};
      shape.dateMs += i * 60'000;
      store->runInTransaction(objectstore::TxMode::write, [&] {
        X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
      });
    }
  }
  testing::zeroPage(directory, 0);
  testing::zeroPage(directory, 1);
  const auto pages = fs::file_size(directory / "data.mdb") / 4096;
  fs::resize_file(directory / "data.mdb", pages * 6 / 10 * 4096);

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  ASSERT_TRUE(recoverFromTheFailurePage(window, shell));
  EXPECT_TRUE(shell->property("gamesMayBeEarlierSaves").toBool());
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "storeRecoveredText") != nullptr; }));
  EXPECT_EQ(visibleItem(window, "storeRecoveredText")->property("text").toString(),
            "Your saved games were recovered from the damaged file. How many games could not be recovered "
            "cannot be known.");
  ASSERT_NE(visibleItem(window, "earlierSavesText"), nullptr);
  EXPECT_EQ(
      visibleItem(window, "earlierSavesText")->property("text").toString(),
      "Some games may be back as they were at an earlier save: the damaged file no longer shows whether "
      "they were saved again later.");
  saveScreenshot(window, "store-recovered-earlier-saves.png");
  delete engine;
  appShutdown();
}

// The settings row lost with its page: the recovered dialog says the language and look are back to
// their defaults, beside what it says of the games.
TEST_F(StoreRecoveryWindowTest, TheRecoveredDialogSaysTheSettingsWereLost) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  std::uint32_t settingsEntity = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    UserModel userRow({.uid = generateUid(), .name = "default_user"});
    AppSettingsModel settings({.uid = generateUid(),
                               .botScoringSpeedIndex = 0,
                               .themeModeIndex = 2,
                               .themePaletteIndex = 0,
                               .languageCode = "en",
                               .showTutorial = false});
    store->runInTransaction(objectstore::TxMode::write, [&] {
      store->box<UserModel>().put(userRow);
      store->box<AppSettingsModel>().put(settings);
    });
    settingsEntity = store->box<AppSettingsModel>().entityId();
  }
  const std::set<std::uint64_t> pages = testing::pagesOfRows(directory, settingsEntity);
  ASSERT_EQ(pages.size(), 1u);
  testing::zeroPage(directory, *pages.begin());

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  ASSERT_TRUE(recoverFromTheFailurePage(window, shell));
  EXPECT_TRUE(shell->property("settingsNotRecovered").toBool());
  EXPECT_EQ(shell->property("gamesNotRecovered").toInt(), 0);
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "settingsNotRecoveredText") != nullptr; }));
  EXPECT_TRUE(
      visibleItem(window, "settingsNotRecoveredText")->property("text").toString().contains("settings"));
  delete engine;
  appShutdown();
}

// Every game lost, and with the counts kept lost nothing can say whether the store held settings:
// the dialog says that no game came back and what did, and that the settings may have been lost.
TEST_F(StoreRecoveryWindowTest, TheRecoveredDialogSaysWhatCameBackWhenNoGameDid) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  std::vector<std::uint32_t> entities;
  std::set<std::uint64_t> pages;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    testing::putPlayersTeamsAndSettings(*store, user, 4, 2, "en");
    for (int i = 0; i < 10; ++i) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game({}), user});
      });
    }
    entities = {store->box<X01GameModel>().entityId(), store->box<AppSettingsModel>().entityId()};
  }
  for (std::uint32_t entity : entities) pages.merge(testing::pagesOfRows(directory, entity));
  pages.insert(testing::tableOfTreesPage(directory));
  for (std::uint64_t page : pages) testing::zeroPage(directory, page);
  fs::remove(directory / "row-counts");

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  ASSERT_TRUE(recoverFromTheFailurePage(window, shell));
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "storeRecoveredText") != nullptr; }));
  EXPECT_EQ(visibleItem(window, "storeRecoveredText")->property("text").toString(),
            "None of your saved games could be recovered from the damaged file.");
  ASSERT_NE(visibleItem(window, "recoveredInsteadText"), nullptr);
  EXPECT_EQ(visibleItem(window, "recoveredInsteadText")->property("text").toString(),
            QStringLiteral("What could be recovered:\n• Players: 4"))
      << "the teams' lists of members are found through the table of trees, lost with it";
  ASSERT_NE(visibleItem(window, "settingsNotRecoveredText"), nullptr);
  EXPECT_EQ(visibleItem(window, "settingsNotRecoveredText")->property("text").toString(),
            "Your settings may have been lost: the language and the look are kept; the bot scoring speed and "
            "the tutorial are back to their defaults.");
  ASSERT_NE(visibleItem(window, "participantsNotRecoveredText"), nullptr);
  EXPECT_EQ(visibleItem(window, "participantsNotRecoveredText")->property("text").toString(),
            "Some players may have been lost.\nSome teams may have been lost.")
      << "with the counts lost nothing can say how many the store held";
  saveScreenshot(window, "store-recovered-no-games.png");
  delete engine;
  appShutdown();
}

// The settings row and every player lost with their pages, in a German window: the recovered dialog
// says in German that 10 players and the 4 teams that held them could not be recovered and that only
// the settings besides the language and look are back to their defaults; the window stays German and
// light once the store's settings have loaded, and the recovered store's new settings row says so.
TEST_F(StoreRecoveryWindowTest, ALostSettingsRowKeepsTheLanguageAndLookTheWindowShowed) {
  testing::ensureQtApplication();
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  std::set<std::uint64_t> pages;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    testing::putPlayersTeamsAndSettings(*store, user, 10, 4, "de");
    store->runInTransaction(objectstore::TxMode::write, [&] {
      X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game({}), user});
    });
    for (std::uint32_t entity :
         {store->box<AppSettingsModel>().entityId(), store->box<PlayerModel>().entityId()})
      pages.merge(testing::pagesOfRows(directory, entity));
  }
  for (std::uint64_t page : pages) testing::zeroPage(directory, page);
  AppSettingsState look;
  look.locale = Locale("de");
  look.themeMode = ThemeMode::light;
  look.themePalette = ThemePalette::amber;
  SavedLook().write(look);

  auto* engine = new QQmlApplicationEngine;
  QQuickWindow* window = startApp(*engine);
  ASSERT_NE(window, nullptr);
  QObject* shell = shellOf(*engine);
  ASSERT_TRUE(recoverFromTheFailurePage(window, shell));
  EXPECT_TRUE(shell->property("settingsNotRecovered").toBool());
  QObject* settings = engine->singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppSettings"));
  ASSERT_TRUE(testing::waitUntil([&] { return settings->property("isLoaded").toBool(); }));
  EXPECT_EQ(settings->property("languageCode").toString(), "de");
  EXPECT_EQ(settings->property("themeMode").toInt(), int(ThemeMode::light));
  EXPECT_EQ(settings->property("themePalette").toInt(), int(ThemePalette::amber));
  ASSERT_TRUE(testing::waitUntil([&] { return visibleItem(window, "storeRecoveredText") != nullptr; }));
  EXPECT_EQ(
      visibleItem(window, "storeRecoveredText")->property("text").toString(),
      QString::fromUtf8("Deine gespeicherten Spiele wurden aus der beschädigten Datei gerettet. Nicht zu "
                        "rettende Spiele: 0."));
  ASSERT_NE(visibleItem(window, "participantsNotRecoveredText"), nullptr);
  EXPECT_EQ(visibleItem(window, "participantsNotRecoveredText")->property("text").toString(),
            "10 Spieler konnten nicht gerettet werden.\n4 Teams konnten nicht gerettet werden.");
  ASSERT_NE(visibleItem(window, "settingsNotRecoveredText"), nullptr);
  EXPECT_EQ(visibleItem(window, "settingsNotRecoveredText")->property("text").toString(),
            QString::fromUtf8("Deine Einstellungen ließen sich nicht retten: Sprache und Aussehen bleiben "
                              "erhalten, das Wurftempo der Bots und das Tutorial sind wieder auf den "
                              "Standardwerten."));
  saveScreenshot(window, "store-recovered-players-lost.png");
  delete engine;
  appShutdown();
  // The later starts of this process show the default look again.
  SavedLook().write(AppSettingsState{});
  auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
  store->runInTransaction(objectstore::TxMode::read, [&] {
    const std::vector<AppSettingsModel> rows = store->box<AppSettingsModel>().getAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().languageCode, "de");
    EXPECT_EQ(rows.front().themeModeIndex, int(ThemeMode::light));
    EXPECT_EQ(rows.front().themePaletteIndex, int(ThemePalette::amber));
    EXPECT_TRUE(rows.front().showTutorial);
  });
}

// The app ended while the stamping and a page's read are under way on the store's worker: the pages'
// faces and their controllers go with it, the stamping stops, and the store closes, its worker
// ended, before what they call goes; no thread of the app runs on while the process ends. Every
// game reads as before.
TEST_F(StoreRecoveryWindowTest, AnAppEndedWhileTheStampingAndAPageReadAreUnderWayLeavesNothingRunning) {
  constexpr int kOlderGames = 600;
  const fs::path directory = appStoreDirectory();
  fs::remove_all(directory);
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < kOlderGames; ++i) {
        testing::X01GameShape shape{.legsPerSet = 2};
        shape.dateMs += i * 60'000;
        const std::int64_t id =
            X01GameWriter::saveInTransaction(*store, {{}, testing::makeX01Game(shape), user});
        testing::clearRowsStamp<X01GameModel>(*store, id);
      }
    });
  }
  const std::uint64_t filled = objectstore::detail::readRowCounts(directory)->txn;

  auto* engine = new QQmlApplicationEngine;
  ASSERT_NE(startApp(*engine), nullptr);
  auto* shell = qobject_cast<AppShell*>(shellOf(*engine));
  ASSERT_TRUE(testing::waitUntil([&] { return shell->property("started").toBool(); }));
  // A transaction of the stamping has committed; more are to come.
  ASSERT_TRUE(
      testing::waitUntil([&] { return objectstore::detail::readRowCounts(directory)->txn > filled; }));
  const std::weak_ptr<objectstore::Store> store = serviceLocator().get<DatabaseHolderContract>()->store();
  // The games list reads its first pages at once.
  ASSERT_TRUE(shell->router().replace(QStringLiteral("/games")));
  delete engine;
  appShutdown();
  EXPECT_TRUE(store.expired()) << "the store is still open, its worker still running";

  auto reopened = objectstore::Store::open(buildStoreModel(), {.directory = directory});
  reopened->runInTransaction(objectstore::TxMode::read, [&] {
    EXPECT_EQ(reopened->box<X01GameModel>().count(), std::uint64_t(kOlderGames));
  });
}

}  // namespace
}  // namespace qv
