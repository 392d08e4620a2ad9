/*
 * Exercises the Around-the-clock game repository, the mappers between games and rows, and the
 * statistics source that reads through the repository. The fixture tests save built games, read
 * them back and compare stored forms, with row counts per entity to reveal duplicates and
 * leftovers. The large statistics test writes its rows through the mapper directly and then reads
 * them in several pages. The mapper tests need no store: they mix or remove rows of a game and
 * expect the read to throw instead of returning a game that contradicts itself.
 */
#include "repositories/atc/atc_games_repository.h"

#include <gtest/gtest.h>

#include "engines/atc/atc_rules.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_statistics_source.h"
#include "repositories/frame/repository_error.h"
#include "tests/repositories/games_page_checks.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/log_capture.h"
#include "tests/support/stored_form.h"

namespace qv::testing {
namespace {

// Adds a repository and a settable clock to the store fixture. GoogleTest builds a new object for
// each test, so a time set in one does not carry over to the next.
class AtcGamesRepositoryTest : public StoreFixture {
 protected:
  AtcGamesRepositoryTest() : StoreFixture("atcgames") {}

  AtcGame load(std::int64_t id) { return loadStored(repository, id); }
  // Rows of every Around-the-clock entity, in a fixed order.
  std::vector<std::size_t> rowCounts() {
    std::vector<std::size_t> counts;
    // One read transaction spans the five counts, so they describe the same state of the store.
    // Callers rely on the order: index 4 is the team count.
    store->runInTransaction(objectstore::TxMode::read, [&] {
      counts = {store->box<AtcGameModel>().count(), store->box<AtcGameSettingsModel>().count(),
                store->box<AtcPlayerModel>().count(), store->box<AtcBotPlayerModel>().count(),
                store->box<AtcTeamModel>().count()};
    });
    return counts;
  }

  // Declaration order matters: useClock refers to clock, so clock must be built first and, as
  // members are destroyed in reverse, outlive it.
  ManualClock clock{DateTime::local(2026, 12, 17, 10, 0, 0).microsecondsSinceEpoch()};
  ScopedDefaultClock useClock{clock};
  AtcGamesRepositoryImpl repository{holder};
};

TEST_F(AtcGamesRepositoryTest, PlayersABotAndATeamRoundTripInEveryStateAndReSavesAddNoRows) {
  struct Case {
    GameStatus status;
    int darts;
  };
  for (const Case& c :
       {Case{GameStatus::notStarted, 0}, Case{GameStatus::onGoing, 20}, Case{GameStatus::finished, 500}}) {
    SCOPED_TRACE(std::string(enumName(c.status)));
    const AtcGame game = playedAtcGame(c.status, c.darts);
    // Guards the builder: if the number of darts no longer led to the wanted status, the rest
    // would quietly test another state.
    ASSERT_EQ(game->status, c.status);
    // Rows of earlier cases are still in the store, so the check below uses the difference and not
    // the absolute count.
    const auto before = rowCounts();
    const std::int64_t id = repository.save(game, user).result();
    ASSERT_GT(id, 0);
    const AtcGame loaded = load(id);
    EXPECT_EQ(loaded->id, id);
    EXPECT_EQ(storedForm(loaded), storedForm(game));
    EXPECT_EQ(loaded->participants.keys(), game->participants.keys());
    EXPECT_EQ(loaded->winner.has_value(), c.status == GameStatus::finished);

    const auto afterFirst = rowCounts();
    EXPECT_EQ(afterFirst[4] - before[4], 1u) << "one team row";
    AtcGame next = loaded;
    // Only a running game takes another dart; the other two are saved again unchanged. Starting
    // from the loaded game, which has its stored id, is what makes the next save an update.
    if (next->status == GameStatus::onGoing) next = throwDart(next, true).game;
    EXPECT_EQ(repository.save(next, user).result(), id);
    // The same id and the same five counts together show an update in place: new child rows beside
    // the old ones would raise a count even if the game row were reused.
    EXPECT_EQ(rowCounts(), afterFirst);
    EXPECT_EQ(storedForm(load(id)), storedForm(next));
  }
}

TEST_F(AtcGamesRepositoryTest, AnIdOfAnotherGameSavesANewGame) {
  const AtcGame first = playedAtcGame(GameStatus::onGoing, 5);
  const std::int64_t id = repository.save(first, user).result();
  // Ids of the stored game's rows, settings included, must not let the newcomer overwrite them.
  const AtcGameSettings storedSettings = load(id)->settings;
  ASSERT_NE(storedSettings->id, 0);
  // The newcomer claims both the stored game's id and its settings row's id. Its sets value is 3,
  // so the two settings rows can be told apart when each game is read back.
  const AtcGame other = playedAtcGame(GameStatus::onGoing, 7)
                            .copyWith({.id = id, .settings = storedSettings.copyWith({.sets = 3})});
  const std::int64_t otherId = repository.save(other, user).result();
  EXPECT_NE(otherId, id);
  EXPECT_EQ(storedForm(load(id)), storedForm(first)) << "the stored game is left as it was";
  EXPECT_EQ(load(id)->settings->sets, first->settings->sets);
  EXPECT_EQ(load(otherId)->settings->sets, 3);
  // Both games exist side by side, so the second save inserted a row instead of replacing one.
  EXPECT_EQ(repository.count(CountQuery{}, user).result(), 2);
}

TEST_F(AtcGamesRepositoryTest, ABrokenJsonColumnIsLoggedAndReadAsTheDefault) {
  const AtcGame game = playedAtcGame(GameStatus::onGoing, 9);
  const std::int64_t id = repository.save(game, user).result();
  store->runInTransaction(objectstore::TxMode::write, [&] {
    auto& box = store->box<AtcPlayerModel>();
    for (auto row : box.getAll()) {
      if (row.name != "Ann") continue;
      // Two different conditions in one row: text that does not parse, and an empty column. Both
      // read as defaults, but only the first is worth a log entry.
      row.scoreJson = "{not json";
      row.statsJson = "";
      box.put(row);
    }
  });
  // Starts after the save and the change to the row, so only messages from the read are searched.
  LogCapture log;
  const AtcGame loaded = load(id);
  const IAtcParticipant& ann = loaded->participants.front().second;
  // The expected defaults are a game at its beginning: target 1, no logged score and no darts
  // thrown.
  EXPECT_EQ(ann.gameScore()->currentTarget, 1);
  EXPECT_TRUE(ann.gameScore()->scoreLog.empty());
  EXPECT_EQ(ann.gameStatistics()->matchStats->dartsThrown, 0);
  EXPECT_NE(log.messages().find("scoreJson of Around-the-clock participant " + ann.uid()), std::string::npos)
      << log.messages();
  EXPECT_EQ(log.messages().find("statsJson"), std::string::npos) << "an empty column is no damage";
  // The last participant is the team. Its score must survive, so damage in one row stays confined
  // to that participant.
  const IAtcParticipant& team = game->participants.back().second;
  EXPECT_EQ(loaded->participants.at(team.uid()).gameScore(), team.gameScore()) << "the others read as stored";
}

TEST_F(AtcGamesRepositoryTest, DeletingGamesRemovesTheirWholeGraph) {
  // Two baselines are kept: the counts before any save and those with only the finished game. Each
  // deletion is expected to return to one of them exactly.
  const auto empty = rowCounts();
  const std::int64_t kept = repository.save(playedAtcGame(GameStatus::finished, 500), user).result();
  const auto withOne = rowCounts();
  const std::int64_t a = repository.save(playedAtcGame(GameStatus::onGoing, 3), user).result();
  const std::int64_t b = repository.save(playedAtcGame(GameStatus::notStarted, 0), user).result();
  // 999 is the id of none of the games saved here. It must neither fail the call nor keep the
  // other two from being deleted.
  repository.deleteByIds({a, b, 999}).waitForFinished();
  // Comparing all five counts shows that settings, players, bots and teams went together with
  // their games.
  EXPECT_EQ(rowCounts(), withOne);
  EXPECT_TRUE(load(kept)->participants.size() == 3u);
  repository.deleteAll().waitForFinished();
  EXPECT_EQ(rowCounts(), empty);
}

TEST_F(AtcGamesRepositoryTest, PagesAndCountsIgnoreFiltersAndOrderByDate) {
  std::vector<std::int64_t> ids;
  for (int day = 3; day >= 1; --day) {
    // The clock is set before the game is built and saved. The loop runs backwards, so ids holds
    // the games of 3, 2 and 1 December in that order.
    clock.set(DateTime::local(2026, 12, day, 10).microsecondsSinceEpoch());
    ids.push_back(repository.save(playedAtcGame(GameStatus::onGoing, day), user).result());
  }
  const User other = storeUser("other");
  // A game of another user, which must show up neither in the count nor in the page.
  repository.save(playedAtcGame(GameStatus::onGoing, 1), other).waitForFinished();
  FilterMap filters;
  // None of the saved games is finished, so an applied filter would give 0 where 3 is expected.
  filters.set("status", {GridFilterCondition{.kind = FilterKind::equals, .value = std::string("finished")}});
  EXPECT_EQ(repository.count(CountQuery{.filters = filters}, user).result(), 3);
  const auto page =
      repository.findPage(PageQuery{.sortFlags = 1, .filters = filters, .offset = 1, .limit = 5}, user)
          .result();
  // Of the user's three games, offset 1 skips that of 3 December. Two remain although the limit
  // allows five: 2 December, then 1 December.
  ASSERT_EQ(page.games.size(), 2u);
  EXPECT_EQ(page.games[0]->id, ids[1]);
  EXPECT_EQ(page.games[1]->id, ids[2]);
}

// A statistics page is a partial read. Identity, date, status, winner and match statistics must
// come back, while score logs and team members are left out. The same game loaded whole serves as
// the reference.
TEST_F(AtcGamesRepositoryTest, TheStatisticsPageReadsOnlyWhatTheRowsNeed) {
  const AtcGame game = playedAtcGame(GameStatus::finished, 500);
  const std::int64_t id = repository.save(game, user).result();
  const auto page = repository.findStatisticsPage(PageQuery{.limit = 10}, user).result();
  ASSERT_EQ(page.games.size(), 1u);
  const AtcGame& read = page.games.front();
  EXPECT_EQ(read->id, id);
  EXPECT_EQ(read->uid, game->uid);
  EXPECT_EQ(read->date, game->date);
  EXPECT_EQ(read->status, GameStatus::finished);
  EXPECT_EQ(read->participants.keys(), game->participants.keys());
  ASSERT_TRUE(read->winner);
  EXPECT_EQ(read->winner->uid(), game->winner->uid());
  const AtcGame whole = load(id);
  for (const auto& [uid, participant] : whole->participants) {
    const IAtcParticipant* back = read->participants.get(uid);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), participant.name());
    EXPECT_EQ(back->color(), participant.color());
    // Compares which kind of participant it is without comparing the contents, which differ by
    // design: the partial team has no members.
    EXPECT_EQ(back->kind().index(), participant.kind().index());
    EXPECT_EQ(back->gameStatistics()->matchStats.toJson(), participant.gameStatistics()->matchStats.toJson());
    EXPECT_TRUE(back->gameScore()->scoreLog.empty()) << "no score log is read";
    if (const auto* team = back->team()) {
      EXPECT_TRUE((*team)->players.empty()) << "no member is read";
    }
  }
}

TEST_F(AtcGamesRepositoryTest, TheStatisticsSourceReadsEveryGameSoTheNewestCount) {
  // The same participants in every game: one row each, with one record per game read.
  const AtcGame model = playedAtcGame(GameStatus::finished, 500);
  // The rows go in through the mapper within a single write transaction instead of 1200 separate
  // saves through the repository.
  store->runInTransaction(objectstore::TxMode::write, [&] {
    const AtcGameEntityMapper mapper;
    auto& box = store->box<AtcGameModel>();
    for (int i = 0; i < 1200; ++i) {
      AtcGameModel row = mapper.toEntity(model, user);
      row.uid = generateUid();
      // 3'600'000'000 microseconds are one hour, so 1200 games cover 50 days. The offset grows to
      // about 4.3 trillion, far beyond 32 bits, hence the 64-bit factor.
      row.date = DateTime::local(2020, 1, 1).addMicroseconds(std::int64_t{i} * 3'600'000'000);
      box.put(row);
    }
  });
  const AtcStatisticsSource source(
      std::make_shared<const GetAtcGamesUseCase>(std::make_shared<AtcGamesRepositoryImpl>(holder)));
  EXPECT_EQ(source.loadGames(user).result().games.size(), 1200u);
  const auto rows = source.playerStats(user).result().rows;
  // The game has three participants, yet one player row results: the bot gets none, and the team
  // is reported by teamStats instead.
  ASSERT_EQ(rows.size(), 1u);
  std::size_t records = 0;
  // The statistics are grouped by day, so the records are counted by adding up the lists of the
  // days.
  for (const auto& [day, list] : rows.front().second.aggregatedStatistics) records += list.size();
  EXPECT_EQ(records, 1200u) << "the 200 newest games count too";
  const auto teams = source.teamStats(user).result().rows;
  EXPECT_EQ(teams.size(), 1u);
  const auto found = GetAtcPlayerStatsPage(std::make_shared<const AtcStatisticsSource>(source))
                         .call(AtcPlayerStatsPageRequest{.user = user})
                         .result();
  EXPECT_EQ(found.rows.size(), 1u);
  EXPECT_EQ(found.unreadable, 0);

  // A damaged game in the first page: left out and counted, and the second page still starts
  // where the first ended.
  damageRow<AtcGameModel>(store->box<AtcGameModel>().query().build().findIds().at(500));
  // An unreadable game does not fail the whole read. 1200 stored games give 1199 read and 1
  // reported as unreadable, so the two numbers still account for every row.
  const auto read = source.loadGames(user).result();
  EXPECT_EQ(read.games.size(), 1199u);
  EXPECT_EQ(read.unreadable, 1);
  const auto left = source.playerStats(user).result();
  EXPECT_EQ(left.unreadable, 1);
  records = 0;
  for (const auto& [day, list] : left.rows.front().second.aggregatedStatistics) records += list.size();
  EXPECT_EQ(records, 1199u);
  EXPECT_EQ(source.teamStats(user).result().unreadable, 1);
  // The page built on top of the source has to pass the unreadable count on, not just the rows.
  EXPECT_EQ(GetAtcTeamStatsPage(std::make_shared<const AtcStatisticsSource>(source))
                .call(AtcTeamStatsPageRequest{.user = user})
                .result()
                .unreadable,
            1);
}

// Each participant row holds its score and statistics whole; rows of two saves put together
// disagree with each other: one row has filed a leg the others have not, or files the leg the
// game is at, a member's wins are not its team's, a finished game's winner has not won.
TEST(AtcGameEntityMapper, RowsOfTwoSavesTogetherFailTheRead) {
  const User user({.name = "default_user", .id = 7, .uid = "user-uid"});
  const AtcGame early = playedAtcGame(GameStatus::onGoing, 12);
  // With legs set to 3 there is a second leg for the loop below to reach.
  AtcGame late = early.copyWith({.settings = early->settings.copyWith({.legs = 3})});
  // throwDart gets true only on the first participant's turns. The bound of 400 keeps the loop
  // from running forever if the leg never changes, and the assertion after it reports that case.
  for (int i = 0; i < 400 && late->settings->currentLeg < 2; ++i)
    late = throwDart(late, late->currentParticipantId == early->participants.front().first).game;
  ASSERT_EQ(late->settings->currentLeg, 2);
  AtcGame finished = playedAtcGame(GameStatus::onGoing, 0);
  AtcGame beforeTheEnd = finished;
  for (int i = 0; i < 400 && finished->status == GameStatus::onGoing; ++i) {
    // Trails by one dart: when the loop ends, this is the game as it stood just before the
    // deciding throw.
    beforeTheEnd = finished;
    finished =
        throwDart(finished, finished->currentParticipantId == finished->participants.front().first).game;
  }
  ASSERT_EQ(finished->status, GameStatus::finished);
  // Maps anew on each call, so a case can alter its rows without affecting another case or the
  // check of the sound games at the end.
  const auto rowsOf = [&](const AtcGame& game) { return AtcGameEntityMapper().toEntity(game, user); };
  AtcGameModel earlyRow = rowsOf(early);
  const std::vector<std::pair<const char*, std::function<AtcGameModel()>>> cases = {
      {"a player's row of a save before a leg was filed",
       [&]() mutable {
         AtcGameModel r = rowsOf(late);
         // The game is in leg 2, but this player's score predates the end of leg 1, so the
         // participants disagree about how many legs were filed.
         r.players[0].scoreJson = earlyRow.players[0].scoreJson;
         return r;
       }},
      {"a team member's row of a save before a leg was filed",
       [&] {
         AtcGameModel r = rowsOf(late);
         // Same conflict one level down: the team's own row is current and only one member's row
         // is old.
         r.teams[0].players[1].scoreJson = earlyRow.teams[0].players[1].scoreJson;
         return r;
       }},
      {"the settings row of a save before a leg was filed",
       [&] {
         AtcGameModel r = rowsOf(late);
         // The participants have already filed leg 1, so settings that still call it the current
         // leg contradict them.
         r.settings.target()->currentLeg = 1;
         return r;
       }},
      {"a finished game whose winner's row is of a save before the end",
       [&] {
         AtcGameModel r = rowsOf(finished);
         AtcGameModel before = rowsOf(beforeTheEnd);
         // Player, bot and team all get their earlier statistics, so whoever won, the win is
         // missing although the game row says finished.
         r.players[0].statsJson = before.players[0].statsJson;
         r.bots[0].statsJson = before.bots[0].statsJson;
         r.teams[0].statsJson = before.teams[0].statsJson;
         return r;
       }},
  };
  for (const auto& [name, rows] : cases) {
    SCOPED_TRACE(name);
    AtcGameModel row = rows();
    EXPECT_THROW(AtcGameEntityMapper().toDomain(row), RepositoryError);
  }
  // Control: the same three games with unmixed rows must read, which ties the exceptions above to
  // the mixing and not to the games.
  for (const AtcGame& game : {early, late, finished}) {
    AtcGameModel sound = rowsOf(game);
    EXPECT_NO_THROW(AtcGameEntityMapper().toDomain(sound));
  }
}

// The game row keeps what it owned at its last save: a participant, a team member or the settings
// row lost altogether, with the list that named it (as a recovery can leave them), leaves rows that
// agree with each other, and the game reads as damaged, never as a game of fewer participants.
TEST(AtcGameEntityMapper, RowsLostAltogetherFailTheRead) {
  const User user({.name = "default_user", .id = 7, .uid = "user-uid"});
  const AtcGame game = playedAtcGame(GameStatus::onGoing, 3);
  // The team is the third participant. Were it the one to throw, its loss could be noticed through
  // the current participant's id alone, and the case would not test what the game row remembers.
  ASSERT_NE(game->currentParticipantId, (game->participants.begin() + 2)->first);
  const std::vector<std::pair<const char*, std::function<void(AtcGameModel&)>>> cases = {
      {"the team at the last place", [](AtcGameModel& r) { r.teams.removeAt(0); }},
      {"a team member who is not throwing",
       [](AtcGameModel& r) {
         // Keeps only the member who is throwing, so currentPlayerId still finds its player and
         // nothing but the missing member can give the loss away.
         r.teams[0].players.removeWhere([&](const auto& m) { return m.uid != r.teams[0].currentPlayerId; });
       }},
      {"the settings row", [](AtcGameModel& r) { r.settings.clear(); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    AtcGameModel row = AtcGameEntityMapper().toEntity(game, user);
    change(row);
    EXPECT_THROW(AtcGameEntityMapper().toDomain(row), RepositoryError);
  }
  // Control: the rows of the same game, left complete, must read without an exception.
  AtcGameModel sound = AtcGameEntityMapper().toEntity(game, user);
  EXPECT_NO_THROW(AtcGameEntityMapper().toDomain(sound));
}

TEST(AtcGameSettingsEntityMapperTest, TargetModesReadByNameAndTheOldStandardAsSingles) {
  const AtcGameSettingsEntityMapper mapper;
  for (const auto& [stored, mode] :
       std::vector<std::pair<std::string, AtcTargetMode>>{{"standard", AtcTargetMode::singles},
                                                          {"singles", AtcTargetMode::singles},
                                                          {"doubles", AtcTargetMode::doubles},
                                                          {"trebles", AtcTargetMode::trebles}}) {
    // Default settings supply an otherwise valid row, so the stored mode is the only thing that
    // varies.
    AtcGameSettingsModel row = mapper.toEntity(AtcGameSettings());
    row.targetMode = stored;
    EXPECT_EQ(mapper.toDomain(row)->targetMode, mode) << stored;
  }
  AtcGameSettingsModel row = mapper.toEntity(AtcGameSettings());
  // One capital letter makes the name unknown, and an unknown name throws instead of falling back
  // to a default mode.
  row.targetMode = "Doubles";
  EXPECT_THROW(mapper.toDomain(row), std::exception) << "names are exact";
}

}  // namespace
}  // namespace qv::testing
