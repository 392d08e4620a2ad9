#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/objectstore/errors.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_game_writer.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/runner/host_environment.h"
#include "tests/support/data_file_pages.h"
#include "tests/support/default_user.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A store of X01 games large enough that its recovery takes a while, one page of game rows zeroed.
void damagedStore(const fs::path& directory) {
  std::uint32_t gameEntity = 0;
  {
    auto store = objectstore::Store::open(buildStoreModel(), {.directory = directory});
    const User user = testing::putDefaultUser(*store);
    store->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < 300; ++i)
        X01GameWriter::saveInTransaction(
            *store, {{}, testing::makeX01Game({.setsPlayed = 1, .legsPerSet = 3, .visitsPerLeg = 5}), user});
    });
    gameEntity = store->box<X01GameModel>().entityId();
  }
  testing::zeroPage(directory, *testing::pagesOfRows(directory, gameEntity).begin());
}

// The app's host in a process of its own presses "Recover games" on a damaged store and is sent
// SIGTERM at several points of the recovery: it quits cleanly every time, and leaves either the
// damaged store untouched in its place or the recovery done (the damaged store kept aside as it
// was), never a half of each.
TEST(SigtermMidRecoveryTest, AQuitDuringARecoveryEndsCleanlyWithEitherStoreWhole) {
  testing::ensureQtApplication();
  const fs::path source = testing::makeTempDir("recovery-source") / "store";
  damagedStore(source);
  const std::string damagedBytes = bytesOf(source / "data.mdb");
  for (const char* share : {"0", "0.2", "0.5", "0.8", "0.9"}) {
    SCOPED_TRACE(share);
    const fs::path home = testing::makeTempDir("recovery-home");
    const fs::path directory = testing::hostStoreDirectory(home);
    fs::create_directories(directory);
    for (const auto& file : fs::directory_iterator(source))
      fs::copy_file(file, directory / file.path().filename());

    QProcess host;
    host.setProcessEnvironment(testing::hostEnvironment(home));
    host.start(QStringLiteral(QV_RECOVERY_HOST), {QString::fromLatin1(share)});
    ASSERT_TRUE(host.waitForStarted(10000));
    ASSERT_TRUE(host.waitForFinished(60000));
    const std::string log =
        host.readAllStandardOutput().toStdString() + host.readAllStandardError().toStdString();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << log;
    EXPECT_EQ(host.exitCode(), 0) << log;
    EXPECT_NE(log.find("recovering"), std::string::npos) << log;

    std::vector<fs::path> beside;
    for (const auto& entry : fs::directory_iterator(directory.parent_path()))
      if (entry.path() != directory && entry.path().filename().string().starts_with("obx_db"))
        beside.push_back(entry.path());
    try {
      objectstore::Store::open(buildStoreModel(), {.directory = directory});
      // Recovered: the damaged store lies beside it, as it was.
      ASSERT_EQ(beside.size(), 1u) << log;
      EXPECT_NE(beside[0].filename().string().find("obx_db-damaged-"), std::string::npos);
      EXPECT_TRUE(bytesOf(beside[0] / "data.mdb") == damagedBytes);
    } catch (const objectstore::StorageError&) {
      // Stopped: the damaged store is in place, untouched, with no half-made copy beside it.
      EXPECT_TRUE(bytesOf(directory / "data.mdb") == damagedBytes);
      EXPECT_TRUE(beside.empty()) << beside.front();
    }
  }
}

}  // namespace
}  // namespace qv
