#include "repositories/stamping/older_games_stamping.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/objectstore/kept_values.h"
#include "platform/objectstore/row_counts_file.h"
#include "platform/objectstore/store_recovery.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/repository_error.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/log_capture.h"
#include "tests/support/stored_form.h"
#include "tests/support/stores_for_later.h"
#include "tests/support/unstamped_saves.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

class OlderGamesStampingTest : public StoreFixture {
 protected:
  OlderGamesStampingTest() : StoreFixture("stamping") {}

  StampingOutcome stampAll() {
    OlderGamesStamping stamping(holder, {.gamesPerTransaction = 2, .restPerWork = 0});
    return stamping.start().result();
  }

  std::uint64_t commits() { return objectstore::detail::readRowCounts(store->directory())->txn; }

  template <class Row>
  std::optional<std::int64_t> stampOf(std::int64_t id) {
    return store->runInTransaction(objectstore::TxMode::read,
                                   [&] { return store->box<Row>().get(id)->rowsStamp; });
  }

  // Saved as today, then as a revision before the stamp left it: the stamp a save gives.
  template <class Repository>
  std::pair<std::int64_t, std::int64_t> saveUnstamped(Repository& games,
                                                      const typename Repository::Game& game) {
    using Row = typename Repository::Stored::Game;
    const std::int64_t id = games.save(game, user).result();
    const std::int64_t stamp = *stampOf<Row>(id);
    store->runInTransaction(objectstore::TxMode::write, [&] { clearRowsStamp<Row>(*store, id); });
    return {id, stamp};
  }

  // The id of the first participant row of the game.
  template <class Row>
  std::int64_t firstPlayerOf(std::int64_t game) {
    return store->runInTransaction(objectstore::TxMode::read,
                                   [&] { return store->box<Row>().get(game)->players.begin()->id; });
  }

  X01GamesRepositoryImpl x01{holder};
  CricketGamesRepositoryImpl cricket{holder};
  AtcGamesRepositoryImpl atc{holder};
};

// Of every game, only those without a stamp that read whole are stamped, each with what a save of
// its rows gives; one stamped already keeps its stamp, and one that does not read whole (a row below
// it or its own row fails its check) is left unstamped and still reads damaged.
TEST_F(OlderGamesStampingTest, StampsExactlyTheGamesWithoutAStampThatReadWhole) {
  struct Ids {
    std::int64_t stamped, stampedStamp, whole, wholeStamp, damaged, rowDamaged;
  };
  const auto make = [&](auto& games, auto newGame) {
    using Repository = std::remove_reference_t<decltype(games)>;
    using Row = typename Repository::Stored::Game;
    Ids ids{};
    ids.stamped = games.save(newGame(), user).result();
    ids.stampedStamp = *stampOf<Row>(ids.stamped);
    std::tie(ids.whole, ids.wholeStamp) = saveUnstamped(games, newGame());
    ids.damaged = saveUnstamped(games, newGame()).first;
    ids.rowDamaged = saveUnstamped(games, newGame()).first;
    return ids;
  };
  const Ids x01Ids = make(x01, [] { return makeX01Game({.kinds = {K::player, K::team, K::bot}}); });
  const Ids cricketIds = make(cricket, [] { return makeCricketGame({}); });
  const Ids atcIds = make(atc, [] { return playedAtcGame(GameStatus::finished, 60); });
  damageRow<X01PlayerModel>(firstPlayerOf<X01GameModel>(x01Ids.damaged));
  damageRow<CricketPlayerModel>(firstPlayerOf<CricketGameModel>(cricketIds.damaged));
  damageRow<AtcPlayerModel>(firstPlayerOf<AtcGameModel>(atcIds.damaged));
  damageRow<X01GameModel>(x01Ids.rowDamaged);
  damageRow<CricketGameModel>(cricketIds.rowDamaged);
  damageRow<AtcGameModel>(atcIds.rowDamaged);
  const auto wholeBefore = storedForm(*x01.findById(x01Ids.whole).result());

  const StampingOutcome outcome = stampAll();
  EXPECT_EQ(outcome.stamped, 3);
  EXPECT_EQ(outcome.damaged, 6);  // the games whose own row fails its check among them
  EXPECT_FALSE(outcome.stopped);

  const auto check = [&](auto& games, const Ids& ids, const char* name) {
    SCOPED_TRACE(name);
    using Repository = std::remove_reference_t<decltype(games)>;
    using Row = typename Repository::Stored::Game;
    EXPECT_EQ(stampOf<Row>(ids.stamped), ids.stampedStamp);
    EXPECT_EQ(stampOf<Row>(ids.whole), ids.wholeStamp);
    EXPECT_EQ(stampOf<Row>(ids.damaged), std::nullopt);
    EXPECT_THROW(games.findById(ids.damaged).result(), std::exception);
    EXPECT_THROW(games.findById(ids.rowDamaged).result(), std::exception);
    const auto page = games.findPage(PageQuery{0, {}, 0, 100}, user).result();
    EXPECT_EQ(page.games.size(), 2u);
    EXPECT_EQ(page.unreadable, 2);
  };
  check(x01, x01Ids, "X01");
  check(cricket, cricketIds, "Cricket");
  check(atc, atcIds, "Around the clock");
  EXPECT_EQ(storedForm(*x01.findById(x01Ids.whole).result()), wholeBefore);
}

// A damaged game row beside a damaged user row hides no other game: the games are listed from the
// table's keys, and the others are stamped.
TEST_F(OlderGamesStampingTest, ADamagedGameRowBesideADamagedUserRowHidesNoOtherGame) {
  const std::int64_t first = saveUnstamped(x01, makeX01Game({})).first;
  const std::int64_t damaged = saveUnstamped(x01, makeX01Game({})).first;
  const std::int64_t last = saveUnstamped(x01, makeX01Game({})).first;
  damageRow<X01GameModel>(damaged);
  damageRow<UserModel>(storeUser("other")->id);

  const StampingOutcome outcome = stampAll();
  EXPECT_EQ(outcome.stamped, 2);
  EXPECT_EQ(outcome.damaged, 1);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_TRUE(stampOf<X01GameModel>(first));
  EXPECT_TRUE(stampOf<X01GameModel>(last));
}

// Once a run has stamped or left every game, a later start reads no game it went through: the games
// that do not read whole are not tried again, and it logs one line with the counts. A game stored
// without a stamp since (as a revision before the stamp saves) is still found and stamped.
TEST_F(OlderGamesStampingTest, ALaterStartReadsNoGameTheStampingWentThrough) {
  std::vector<std::int64_t> whole;
  for (int i = 0; i < 3; ++i) whole.push_back(saveUnstamped(x01, makeX01Game({})).first);
  const std::int64_t damaged = saveUnstamped(x01, makeX01Game({})).first;
  const std::int64_t rowDamaged = saveUnstamped(cricket, makeCricketGame({})).first;
  damageRow<X01PlayerModel>(firstPlayerOf<X01GameModel>(damaged));
  damageRow<CricketGameModel>(rowDamaged);
  LogCapture log;
  const StampingOutcome first = stampAll();
  EXPECT_EQ(first.stamped, 3);
  EXPECT_EQ(first.damaged, 2);
  EXPECT_EQ(log.messages().find("[info]"), std::string::npos) << log.messages();
  EXPECT_NE(log.messages().find("3 stamped (3 now), 2 left"), std::string::npos) << log.messages();

  // Were it read again, the game without its stamp now would be stamped again.
  store->runInTransaction(objectstore::TxMode::write,
                          [&] { clearRowsStamp<X01GameModel>(*store, whole[1]); });
  log.clear();
  const std::uint64_t before = commits();
  const StampingOutcome again = stampAll();
  EXPECT_EQ(again.stamped, 0);
  EXPECT_EQ(again.damaged, 0);
  EXPECT_FALSE(again.stopped);
  EXPECT_EQ(commits(), before);
  EXPECT_EQ(stampOf<X01GameModel>(whole[1]), std::nullopt);
  EXPECT_EQ(log.messages(),
            "[info] the games saved before the stamp of their rows are stamped: 3 stamped (0 now), 2 left "
            "unstamped as they do not read whole (0 now)\n");

  // One of those left deleted meanwhile is no longer counted.
  const std::int64_t later = saveUnstamped(x01, makeX01Game({})).first;
  store->runInTransaction(objectstore::TxMode::write,
                          [&] { store->removeRaw(store->box<CricketGameModel>().entityId(), rowDamaged); });
  log.clear();
  const StampingOutcome after = stampAll();
  EXPECT_EQ(after.stamped, 1);
  EXPECT_EQ(after.damaged, 0);
  EXPECT_TRUE(stampOf<X01GameModel>(later));
  EXPECT_NE(log.messages().find("4 stamped (1 now), 1 left"), std::string::npos) << log.messages();
  EXPECT_THROW(x01.findById(damaged).result(), std::exception);
}

// A recovery writes a store without the record of what the stamping went through: the next run looks
// at every game again once, and finds one without a stamp it had gone through before.
TEST_F(OlderGamesStampingTest, AStoreARecoveryWroteIsLookedAtAgain) {
  const std::int64_t whole = saveUnstamped(x01, makeX01Game({})).first;
  saveUnstamped(x01, makeX01Game({}));
  ASSERT_EQ(stampAll().stamped, 2);
  store->runInTransaction(objectstore::TxMode::write, [&] { clearRowsStamp<X01GameModel>(*store, whole); });
  ASSERT_EQ(stampAll().stamped, 0);

  const std::filesystem::path recovered = makeTempDir("stamping-recovered") / "store";
  objectstore::recoverStore(buildStoreModel(), store->directory(), recovered);
  auto again = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = recovered}));
  auto againHolder = std::make_shared<DatabaseHolder>();
  againHolder->setStore(again);
  OlderGamesStamping stamping(againHolder, {.restPerWork = 0});
  const StampingOutcome outcome = stamping.start().result();
  EXPECT_EQ(outcome.stamped, 1);
  EXPECT_EQ(outcome.damaged, 0);
}

// A transaction takes games until it has worked as long as it may, not a count of them: with no time
// each takes one game, with time enough one takes them all, and the record commits with it.
TEST_F(OlderGamesStampingTest, ATransactionTakesGamesForItsTime) {
  const struct {
    double transactionMs;
    std::uint64_t commits;
  } cases[] = {{0, 6}, {60'000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transactionMs);
    for (int i = 0; i < 6; ++i) saveUnstamped(x01, makeX01Game({.legsPerSet = 1, .visitsPerLeg = 2}));
    const std::uint64_t before = commits();
    OlderGamesStamping stamping(holder, {.transactionMs = c.transactionMs, .restPerWork = 0});
    const StampingOutcome outcome = stamping.start().result();
    EXPECT_EQ(outcome.stamped, 6);
    EXPECT_EQ(commits() - before, c.commits);
  }
}

// The store a revision before the stamp wrote, with the three games' teams, bots, sets, undos and
// resumes: every game is stamped and reads as it did.
TEST_F(OlderGamesStampingTest, AStoreWrittenBeforeTheStampIsStampedAndReadsAsBefore) {
  const std::filesystem::path dir = makeTempDir("before-stamp");
  std::filesystem::copy(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "three_games_before_stamp", dir,
                        std::filesystem::copy_options::recursive);
  auto older =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto olderHolder = std::make_shared<DatabaseHolder>();
  olderHolder->setStore(older);
  const auto users =
      older->runInTransaction(objectstore::TxMode::read, [&] { return older->box<UserModel>().getAll(); });
  X01GamesRepositoryImpl olderX01{olderHolder};
  CricketGamesRepositoryImpl olderCricket{olderHolder};
  AtcGamesRepositoryImpl olderAtc{olderHolder};
  const PageQuery all{0, {}, 0, 1000};
  const auto read = [&] {
    std::vector<nlohmann::json> games;
    for (const UserModel& row : users) {
      const User owner({.name = row.name, .id = row.id, .uid = row.uid});
      for (const auto& g : olderX01.findPage(all, owner).result().games) games.push_back(storedForm(g));
      for (const auto& g : olderCricket.findPage(all, owner).result().games) games.push_back(storedForm(g));
      for (const auto& g : olderAtc.findPage(all, owner).result().games) games.push_back(storedForm(g));
    }
    return games;
  };
  const auto before = read();
  ASSERT_GE(before.size(), 6u);

  OlderGamesStamping stamping(olderHolder, {.gamesPerTransaction = 2, .restPerWork = 0});
  const StampingOutcome outcome = stamping.start().result();
  EXPECT_EQ(outcome.stamped, static_cast<std::int64_t>(before.size()));
  EXPECT_EQ(outcome.damaged, 0);
  EXPECT_EQ(read(), before);
  const UnstampedGames left = older
                                  ->runInWorkerTransaction(objectstore::TxMode::read,
                                                           &OlderGamesStamp::findUnstampedInTransaction, true)
                                  .get();
  EXPECT_EQ(left.size(), 0u);
}

// The older checks of a game's rows miss a participant at the last place, neither current nor the
// winner, lost with the list that named it: once stamped, an older game that loses one reads damaged.
TEST_F(OlderGamesStampingTest, AStampedOlderGameThatLosesARowReadsDamaged) {
  const auto check = [&](auto& games, auto newGame, auto* playerRow) {
    using Repository = std::remove_reference_t<decltype(games)>;
    using Row = typename Repository::Stored::Game;
    using PlayerRow = std::remove_pointer_t<decltype(playerRow)>;
    const auto loseLast = [&](std::int64_t game) {
      store->runInTransaction(objectstore::TxMode::write, [&] {
        Row row = *store->box<Row>().get(game);
        std::int64_t last = 0;
        for (auto& p : row.players) last = p.participantOrder == 1 ? p.id : last;
        ASSERT_NE(last, 0);
        store->box<PlayerRow>().remove(last);
      });
    };
    const std::int64_t lostBefore = saveUnstamped(games, newGame()).first;
    const std::int64_t lostAfter = saveUnstamped(games, newGame()).first;
    // Unstamped, the game that lost a row reads as whole, with one participant.
    loseLast(lostBefore);
    const auto shorter = games.findById(lostBefore).result();
    ASSERT_TRUE(shorter);
    EXPECT_EQ((*shorter)->participants.size(), 1u);

    stampAll();
    loseLast(lostAfter);
    EXPECT_THROW(games.findById(lostAfter).result(), RepositoryError);
  };
  {
    SCOPED_TRACE("X01");
    check(
        x01, [] { return makeX01Game({.status = GameStatus::onGoing}); },
        static_cast<X01PlayerModel*>(nullptr));
  }
  {
    SCOPED_TRACE("Cricket");
    check(
        cricket, [] { return makeCricketGame({.status = GameStatus::onGoing}); },
        static_cast<CricketPlayerModel*>(nullptr));
  }
}

// Games saved again while they are being stamped keep what their last save wrote, read whole, and
// hold the stamp of their rows: each game is read, stamped and written in one write transaction.
TEST_F(OlderGamesStampingTest, AGameSavedWhileTheStampingRunsKeepsItsSave) {
  std::vector<X01Game> games;
  for (int i = 0; i < 120; ++i) {
    const X01Game game = makeX01Game(
        {.status = GameStatus::onGoing, .legsPerSet = 1, .visitsPerLeg = 3, .dateMs = 1'700'000'000'000 + i});
    games.push_back(game.copyWith({.id = saveUnstamped(x01, game).first}));
  }
  OlderGamesStamping stamping(holder, {.gamesPerTransaction = 4, .restPerWork = 0});
  QFuture<StampingOutcome> done = stamping.start();
  // Each game played on: one more visit for its second player, who is now shown.
  std::vector<nlohmann::json> saved;
  for (X01Game& game : games) {
    const auto& [uid, participant] = game->participants.back();
    const X01Player player = *participant.player();
    auto log = player->gameScore->scoreLog;
    log.push_back(X01Score(
        {.number = 1, .remainingScoreNum = log.back()->remainingScoreNum - 1, .uid = generateUid()}));
    auto participants = game->participants;
    participants.set(uid, player.copyWith({.gameScore = player->gameScore.copyWith({.scoreLog = log})}));
    game = game.copyWith({.viewParticipantId = uid, .participants = participants});
    ASSERT_EQ(x01.save(game, user).result(), game->id);
  }
  done.waitForFinished();
  for (const X01Game& game : games) {
    const std::optional<X01Game> read = x01.findById(game->id).result();
    ASSERT_TRUE(read);
    EXPECT_EQ(storedForm(*read), storedForm(game));
    EXPECT_TRUE(stampOf<X01GameModel>(game->id));
  }
}

// After a recovery, which writes the store without the record, the line says how many games hold
// the stamp: those found holding it and those stamped now, not only the latter.
TEST_F(OlderGamesStampingTest, AfterARecoveryTheLineSaysHowManyGamesHoldTheStamp) {
  const struct {
    int unstampedAfter;
    const char* line;
  } cases[] = {
      {0, "3 stamped (0 now), 0 left"},
      {1, "3 stamped (1 now), 0 left"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto own = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = makeTempDir("stamping-each")}));
    auto ownHolder = std::make_shared<DatabaseHolder>();
    ownHolder->setStore(own);
    UserModel owner({.uid = generateUid(), .name = "default_user"});
    own->runInTransaction(objectstore::TxMode::write, [&] { own->box<UserModel>().put(owner); });
    X01GamesRepositoryImpl games{ownHolder};
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
      ids.push_back(
          games.save(makeX01Game({}), User({.name = owner.name, .id = owner.id, .uid = owner.uid})).result());
    }
    own->runInTransaction(objectstore::TxMode::write, [&] {
      for (int i = 0; i < c.unstampedAfter; ++i) clearRowsStamp<X01GameModel>(*own, ids[std::size_t(i)]);
    });

    const std::filesystem::path recovered = makeTempDir("stamping-recovered") / "store";
    objectstore::recoverStore(buildStoreModel(), own->directory(), recovered);
    auto again = std::shared_ptr<objectstore::Store>(
        objectstore::Store::open(buildStoreModel(), {.directory = recovered}));
    auto againHolder = std::make_shared<DatabaseHolder>();
    againHolder->setStore(again);
    LogCapture log;
    OlderGamesStamping stamping(againHolder, {.restPerWork = 0});
    EXPECT_EQ(stamping.start().result().stamped, c.unstampedAfter);
    EXPECT_NE(log.messages().find(c.line), std::string::npos) << log.messages();
  }
}

// The record of the layout earlier revisions wrote, its entries by their place, is read by each game
// type's stored name and written again by name.
TEST_F(OlderGamesStampingTest, ARecordOfTheEarlierLayoutKeepsEachTypesEntry) {
  std::vector<std::uint8_t> bytes{1, 3};
  const auto put = [&](std::int64_t through, std::int64_t stamped, std::vector<std::int64_t> left) {
    const auto number = [&](auto value) {
      const auto at = bytes.size();
      bytes.resize(at + sizeof(value));
      std::memcpy(bytes.data() + at, &value, sizeof(value));
    };
    number(through);
    number(stamped);
    number(static_cast<std::uint32_t>(left.size()));
    for (std::int64_t id : left) number(id);
  };
  put(5, 2, {3});
  put(0, 0, {});
  put(7, 4, {1, 6});
  const std::map<std::string, StampingRecord::OfType, std::less<>> expected = {
      {"x01", {.through = 5, .stamped = 2, .left = {3}}},
      {"cricket", {}},
      {"aroundTheClock", {.through = 7, .stamped = 4, .left = {1, 6}}},
  };
  store->runInTransaction(objectstore::TxMode::write, [&] {
    objectstore::keepValue(*store, "older-games-stamping", bytes);
    StampingRecord record = StampingRecord::readInTransaction(*store);
    EXPECT_EQ(record.types, expected);
    EXPECT_EQ(record.entryOf(std::size_t(GameType::aroundTheClock)).through, 7);
    record.writeInTransaction(*store);
    EXPECT_EQ(StampingRecord::readInTransaction(*store).types, expected);
    EXPECT_NE(objectstore::keptValue(*store, "older-games-stamping"), bytes) << "written by name";
  });
}

// tests/data/stores/three_games_stamping_record: the store before the stamp (above) as this
// revision's stamping left it, its record keyed by each game type's stored name. A later start
// reads no game of it, and the record says what each type went through; a change to the record's
// layout or to a stored name makes the stamping look at every game again here.
TEST_F(OlderGamesStampingTest, TheRecordAStampingLeftIsReadByLaterRevisions) {
  const std::filesystem::path dir = makeTempDir("stamping-record");
  std::filesystem::copy(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "three_games_stamping_record",
                        dir, std::filesystem::copy_options::recursive);
  auto kept =
      std::shared_ptr<objectstore::Store>(objectstore::Store::open(buildStoreModel(), {.directory = dir}));
  auto keptHolder = std::make_shared<DatabaseHolder>();
  keptHolder->setStore(kept);
  const StampingRecord record = kept->runInTransaction(
      objectstore::TxMode::read, [&] { return StampingRecord::readInTransaction(*kept); });
  std::map<std::string, StampingRecord::OfType, std::less<>> expected;
  kept->runInTransaction(objectstore::TxMode::read, [&] {
    const auto entry = [&](const char* name, std::uint32_t entity) {
      const std::vector<std::int64_t> ids = kept->idsRaw(entity);
      ASSERT_FALSE(ids.empty()) << name;
      expected[name] = {.through = ids.back(), .stamped = std::int64_t(ids.size())};
    };
    entry("x01", kept->box<X01GameModel>().entityId());
    entry("cricket", kept->box<CricketGameModel>().entityId());
    entry("aroundTheClock", kept->box<AtcGameModel>().entityId());
  });
  EXPECT_EQ(record.types, expected);

  // The stored store carries no counts file, so that no commit shows as the data file's bytes unchanged.
  const auto dataFile = [&] {
    std::ifstream in(dir / "data.mdb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = dataFile();
  LogCapture log;
  OlderGamesStamping stamping(keptHolder, {.restPerWork = 0});
  const StampingOutcome outcome = stamping.start().result();
  EXPECT_EQ(outcome.stamped, 0);
  EXPECT_TRUE(dataFile() == before) << "no game read again";
  EXPECT_EQ(log.messages(),
            "[info] the games saved before the stamp of their rows are stamped: 9 stamped (0 now), 0 left "
            "unstamped as they do not read whole (0 now)\n");
}

// Writes tests/data/stores/three_games_stamping_record (see stores_for_later.h): the store before the
// stamp, stamped by this revision's stamping.
TEST(OlderGamesStampingStores, WritesAStoreForLaterRevisionsToRead) {
  const auto dir = storesToWriteDir();
  if (!dir) GTEST_SKIP() << "QUORVEL_WRITE_STORES_DIR is not set";
  std::filesystem::copy(std::filesystem::path(QV_TEST_DATA_DIR) / "stores" / "three_games_before_stamp",
                        *dir / "store", std::filesystem::copy_options::recursive);
  auto older = std::shared_ptr<objectstore::Store>(
      objectstore::Store::open(buildStoreModel(), {.directory = *dir / "store"}));
  auto olderHolder = std::make_shared<DatabaseHolder>();
  olderHolder->setStore(older);
  OlderGamesStamping stamping(olderHolder);
  const StampingOutcome outcome = stamping.start().result();
  EXPECT_EQ(outcome.stamped, 9);
  EXPECT_EQ(outcome.damaged, 0);
}

}  // namespace
}  // namespace qv::testing
