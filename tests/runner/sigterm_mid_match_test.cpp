#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/objectstore/store.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_store.h"
#include "session/database_holder.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/runner/host_environment.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

// What a stored game of the user holds, by uid: "<status> <current participant's name>", or
// "missing".
template <class Repository>
std::string storedGame(const std::shared_ptr<DatabaseHolder>& holder, const User& user,
                       const std::string& uid) {
  auto page = Repository(holder).findPage(PageQuery{}, user);
  page.waitForFinished();
  for (const auto& game : page.result().games) {
    if (game->uid != uid) continue;
    const auto* current = game->participants.get(game->currentParticipantId);
    return std::string(game->status == GameStatus::onGoing ? "onGoing" : "not onGoing") + " " +
           (current ? current->name() : std::string("nobody"));
  }
  return "missing";
}

// The app's host in a process of its own, in a home of its own, mid-match with one visit played,
// is sent SIGTERM: it quits cleanly, saves the match on the way and says so in its log; the next
// start's games list holds the match unfinished, with the second thrower to throw.
TEST(SigtermMidMatchTest, TheRunningMatchOfEachGameIsSavedAndResumable) {
  testing::ensureQtApplication();
  using Read =
      std::function<std::string(const std::shared_ptr<DatabaseHolder>&, const User&, const std::string&)>;
  const struct {
    const char* game;
    Read read;
  } cases[] = {{"x01", storedGame<X01GamesRepositoryImpl>},
               {"cricket", storedGame<CricketGamesRepositoryImpl>},
               {"aroundTheClock", storedGame<AtcGamesRepositoryImpl>}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    const std::filesystem::path home = testing::makeTempDir(c.game);
    QProcess host;
    host.setProcessEnvironment(testing::hostEnvironment(home));
    host.start(QStringLiteral(QV_MATCH_HOST), {QString::fromLatin1(c.game)});
    ASSERT_TRUE(host.waitForStarted(10000));

    QByteArray out;
    const bool running = testing::waitUntil(
        [&] {
          out += host.readAllStandardOutput();
          return out.contains("running ") && out.endsWith('\n');
        },
        60000);
    ASSERT_TRUE(running) << out.toStdString() << host.readAllStandardError().toStdString();
    const std::string uid = out.mid(out.indexOf("running ") + 8).trimmed().toStdString();

    host.terminate();  // SIGTERM
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    const std::string log =
        host.readAllStandardOutput().toStdString() + host.readAllStandardError().toStdString();
    EXPECT_NE(log.find(std::string("Saved the running ") + c.game + " match before quitting"),
              std::string::npos)
        << log;

    auto store = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = testing::hostStoreDirectory(home)}));
    auto holder = std::make_shared<DatabaseHolder>();
    holder->setStore(store);
    const auto users = store->box<UserModel>().getAll();
    ASSERT_EQ(users.size(), 1u);
    const User user({.name = users[0].name, .id = users[0].id, .uid = users[0].uid});
    EXPECT_EQ(c.read(holder, user, uid), "onGoing Bob");
  }
}

}  // namespace
}  // namespace qv
