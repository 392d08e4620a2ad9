#include "repositories/cricket/cricket_games_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/cricket/cricket_entity_family.h"
#include "repositories/cricket/cricket_game_entity_mapper.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/frame/repository_error.h"
#include "tests/repositories/games_page_checks.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/stored_form.h"

namespace qv::testing {
namespace {

using K = CricketKind;

class CricketGamesRepositoryTest : public StoreFixture {
 protected:
  CricketGamesRepositoryTest() : StoreFixture("cricketstore") {}

  // Rows per entity class of the Cricket game graph and of the aggregated statistics, by name.
  std::map<std::string, std::size_t> counts() {
    std::map<std::string, std::size_t> out;
    auto add = [&](auto* type) {
      auto& box = store->box<std::remove_pointer_t<decltype(type)>>();
      out[box.binding().model.name] = box.count();
    };
    forEachOwnedEntityType<CricketGameGraph, CricketGameModel>(add);
    forEachOwnedEntityType<CricketGameGraph, CricketPlayerAggStatsModel>(add);
    forEachOwnedEntityType<CricketGameGraph, CricketTeamAggStatsModel>(add);
    return out;
  }

  CricketGame load(std::int64_t id) { return loadStored(repository, id); }

  CricketGamesRepositoryImpl repository{holder};
};

TEST_F(CricketGamesRepositoryTest, RoundTripsEveryMixAndStateAndReSavesWithoutNewRows) {
  struct Case {
    const char* name;
    std::vector<CricketKind> kinds;
    GameStatus status;
    int setsPlayed;
  };
  const std::vector<Case> cases = {
      {"two players, not started", {K::player, K::player}, GameStatus::notStarted, 0},
      {"player and bot, mid-leg", {K::player, K::bot}, GameStatus::onGoing, 1},
      {"team of two and player, mid-leg", {K::team, K::player}, GameStatus::onGoing, 2},
      {"team, player and bot, finished", {K::team, K::player, K::bot}, GameStatus::finished, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CricketGame game =
        makeCricketGame({.kinds = c.kinds, .status = c.status, .setsPlayed = c.setsPlayed});
    const auto before = counts();
    const std::int64_t id = repository.save(game, user).result();
    ASSERT_GT(id, 0);
    const CricketGame loaded = load(id);
    EXPECT_EQ(loaded->id, id);
    EXPECT_EQ(storedForm(loaded), storedForm(game));

    const auto afterFirst = counts();
    EXPECT_NE(afterFirst, before);
    EXPECT_EQ(repository.save(loaded, user).result(), id);
    EXPECT_EQ(counts(), afterFirst) << "a re-save keeps one copy of every row";
    EXPECT_EQ(storedForm(load(id)), storedForm(game));
  }
}

TEST_F(CricketGamesRepositoryTest, AResumedGameReplacesItsRowsAndLeavesNoOldOnes) {
  const CricketGame first = makeCricketGame({.kinds = {K::team, K::player}, .status = GameStatus::onGoing});
  const std::int64_t id = repository.save(first, user).result();
  const CricketGame stored = load(id);

  // One more round for the player, a number closed, a leg more in the statistics.
  const auto& [uid, participant] = stored->participants.back();
  const CricketPlayer player = *participant.player();
  auto log = player->gameScore->scoreLog;
  for (auto& dart : cricketdetail::round(7, "")) log.push_back(dart);
  auto legs = player->gameStatistics->legsStats;
  auto inner = *legs.get(1);
  inner.set(4, cricketdetail::stats(9, 1'700'000'000'000));
  legs.set(1, inner);
  const CricketPlayer resumed =
      player.copyWith({.gameScore = player->gameScore.copyWith({.scoreLog = log}),
                       .gameStatistics = player->gameStatistics.copyWith({.legsStats = legs})});
  auto participants = stored->participants;
  participants.set(uid, resumed);
  auto targets = stored->settings->targetNumbers;
  targets.set("19", CricketTargetNumberStatus({.enabled = true, .closed = true}));
  const CricketGame next = stored.copyWith(
      {.participants = participants, .settings = stored->settings.copyWith({.targetNumbers = targets})});

  EXPECT_EQ(repository.save(next, user).result(), id);
  EXPECT_EQ(storedForm(load(id)), storedForm(next));
  const auto rewritten = counts();

  // The same game saved new in an emptied store holds exactly the rows the re-save left.
  repository.deleteAll().waitForFinished();
  ASSERT_GT(repository.save(next.copyWith({.id = 0}), user).result(), 0);
  EXPECT_EQ(counts(), rewritten);
}

TEST_F(CricketGamesRepositoryTest, AnIdThatNamesNoStoredGameIsStoredNew) {
  const CricketGame game = makeCricketGame({.kinds = {K::player, K::bot}});
  const CricketGame withStaleId = game.copyWith({.id = 4711});
  const std::int64_t id = repository.save(withStaleId, user).result();
  ASSERT_GT(id, 0);
  EXPECT_NE(id, 4711);
  EXPECT_EQ(storedForm(load(id)), storedForm(game));
}

TEST_F(CricketGamesRepositoryTest, AFailedSaveYieldsZeroAndLeavesTheStoredGameWhole) {
  const std::int64_t id = repository.save(makeCricketGame({.kinds = {K::team}}), user).result();
  const CricketGame stored = load(id);
  const auto before = counts();

  // The team lost a member that the store still holds: the rewrite cannot place it.
  const CricketTeam team = *stored->participants.front().second.team();
  const CricketTeam shrunk = team.copyWith({.players = std::vector<CricketPlayer>{team->players.front()}});
  auto participants = stored->participants;
  participants.set(team->uid, shrunk);
  EXPECT_EQ(repository.save(stored.copyWith({.participants = participants}), user).result(), 0);
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(storedForm(load(id)), storedForm(stored));
}

TEST_F(CricketGamesRepositoryTest, DeletesRemoveWholeGraphsAndRestoreEveryCount) {
  // The rows of the game graphs; the statistics rows a save stores with its game outlive it.
  const auto graphCounts = [&] {
    std::map<std::string, std::size_t> out;
    forEachOwnedEntityType<CricketGameGraph, CricketGameModel>([&](auto* type) {
      auto& box = store->box<std::remove_pointer_t<decltype(type)>>();
      out[box.binding().model.name] = box.count();
    });
    return out;
  };
  const auto statisticsRows = [&] {
    return store->box<CricketPlayerAggStatsModel>().count() + store->box<CricketTeamAggStatsModel>().count();
  };
  const auto empty = graphCounts();
  const std::int64_t kept = repository.save(makeCricketGame({.kinds = {K::player, K::bot}}), user).result();
  const auto withOne = graphCounts();
  const std::int64_t a =
      repository.save(makeCricketGame({.kinds = {K::team, K::player, K::bot}}), user).result();
  const std::int64_t b = repository.save(makeCricketGame({.kinds = {K::team, K::team}}), user).result();
  const auto statistics = statisticsRows();

  repository.deleteByIds({a, 987654, b}).waitForFinished();
  EXPECT_EQ(graphCounts(), withOne);
  EXPECT_EQ(load(kept)->id, kept);

  repository.deleteAll().waitForFinished();
  EXPECT_EQ(graphCounts(), empty);
  EXPECT_EQ(statisticsRows(), statistics);
}

// Page and count over a few dozen games of two users, many on the same date.
class CricketGamesPageTest : public CricketGamesRepositoryTest {
 protected:
  void SetUp() override {
    other = storeUser("other_user");
    mine = savePagedGames(repository, user, other, [](int i) {
      CricketGameShape shape = pagedGameShape<CricketGameShape>(i);
      shape.roundsPerLeg = 2;
      return makeCricketGame(shape);
    });
  }

  User other = User({.name = ""});
  std::vector<std::pair<std::int64_t, CricketGame>> mine;
};

// A participant's score rows record one another: whole rounds of three entries, each dart once, no
// leg's record counting more rounds than its log holds, a team's dart naming its thrower, settings
// with a number in play. Rows that disagree (lost with the list that named them, or an older save's
// beside the newer) read as damaged, never as a shorter game.
TEST(CricketGameEntityMapper, RowsThatDisagreeWithEachOtherFailTheRead) {
  const User user({.name = "default_user", .id = 7, .uid = "user-uid"});
  const auto rowOf = [&](GameStatus status) {
    return CricketGameEntityMapper().toEntity(
        makeCricketGame({.kinds = {K::team, K::player, K::bot}, .status = status}), user);
  };
  const std::vector<std::pair<const char*, std::function<void(CricketGameModel&)>>> cases = {
      {"a dart row of a filed leg lost",
       [](CricketGameModel& r) { r.players[0].gameScore.target()->legsAndSetsLogs.removeAt(1); }},
      {"the first two rounds of a filed leg lost",
       [](CricketGameModel& r) {
         for (int i = 0; i < 6; ++i) r.bots[0].gameScore.target()->legsAndSetsLogs.removeAt(0);
       }},
      // Only a match in play has a leg in play.
      {"the last two rounds of the leg in play lost while the match is on",
       [](CricketGameModel& r) {
         auto& log = r.players[0].gameScore.target()->scoreLog;
         for (int i = 0; i < 6; ++i) log.removeAt(log.size() - 1);
       }},
      {"a round of an older save beside the newer",
       [](CricketGameModel& r) {
         auto& logs = r.players[0].gameScore.target()->legsAndSetsLogs;
         for (std::size_t i = 0; i < 3; ++i) logs.add(CricketPlayerLegsAndSetsLogsModel(logs[i]));
       }},
      {"a team member's round lost",
       [](CricketGameModel& r) {
         for (int i = 0; i < 3; ++i) r.teams[0].players[1].gameScore.target()->legsAndSetsLogs.removeAt(0);
       }},
      {"a team's dart names a thrower outside the team",
       [](CricketGameModel& r) {
         r.teams[0].gameScore.target()->legsAndSetsLogs[0].playerId = "someone-else";
       }},
      {"the settings' target-number rows lost",
       [](CricketGameModel& r) { r.settings.target()->targetNumbers.clear(); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    CricketGameModel row = rowOf(
        std::string(name).find("in play") != std::string::npos ? GameStatus::onGoing : GameStatus::finished);
    row.rowsStamp.reset();  // as stored before stamps: the rows' own checks alone
    change(row);
    EXPECT_THROW(CricketGameEntityMapper().toDomain(row), RepositoryError);
  }
  for (const GameStatus status : {GameStatus::finished, GameStatus::onGoing}) {
    CricketGameModel sound = rowOf(status);
    EXPECT_NO_THROW(CricketGameEntityMapper().toDomain(sound));
  }
}

// The game row keeps what it owned at its last save: a participant, a team member, a settings row
// or a statistics record lost altogether, with the list that named it (as a recovery can leave
// them), leaves rows that agree with each other, and the game reads as damaged, never as a game of
// fewer participants, target numbers or figures.
TEST(CricketGameEntityMapper, RowsLostAltogetherFailTheRead) {
  const User user({.name = "default_user", .id = 7, .uid = "user-uid"});
  const std::vector<std::pair<const char*, std::function<void(CricketGameModel&)>>> cases = {
      {"the bot at the last place", [](CricketGameModel& r) { r.bots.removeAt(0); }},
      {"a team member who is not throwing", [](CricketGameModel& r) { r.teams[0].players.removeAt(0); }},
      {"the settings' last target number",
       [](CricketGameModel& r) {
         auto& targets = r.settings.target()->targetNumbers;
         targets.removeAt(targets.size() - 1);
       }},
      {"the settings row", [](CricketGameModel& r) { r.settings.clear(); }},
      {"a leg's statistics record",
       [](CricketGameModel& r) { r.players[0].gameStatistics.target()->legsStats.removeAt(0); }},
      {"a leg record's row of one number",
       [](CricketGameModel& r) {
         r.players[0].gameStatistics.target()->legsStats[0].targetNumbers.removeAt(1);
       }},
      {"a team member's match record",
       [](CricketGameModel& r) { r.teams[0].players[1].gameStatistics.target()->matchStats.clear(); }},
  };
  for (const GameStatus status : {GameStatus::onGoing, GameStatus::finished}) {
    const CricketGame game = makeCricketGame({.kinds = {K::team, K::player, K::bot}, .status = status});
    for (const auto& [name, change] : cases) {
      SCOPED_TRACE(name);
      CricketGameModel row = CricketGameEntityMapper().toEntity(game, user);
      change(row);
      EXPECT_THROW(CricketGameEntityMapper().toDomain(row), RepositoryError);
    }
    CricketGameModel sound = CricketGameEntityMapper().toEntity(game, user);
    EXPECT_NO_THROW(CricketGameEntityMapper().toDomain(sound));
  }
}

// Every leg end files the leg of all participants and members at once, and the settings move on to
// the next: rows of saves a leg apart disagree, and so does a finished game whose winner has won no
// match. Each game here is saved whole, as a mix of rows would be stamped alike.
TEST(CricketGameEntityMapper, RowsOfSavesALegApartAndAWinnerThatWonNothingFailTheRead) {
  const User user({.name = "default_user", .id = 7, .uid = "user-uid"});
  const CricketGame inPlay =
      makeCricketGame({.kinds = {K::player, K::team}, .status = GameStatus::onGoing, .setsPlayed = 2});
  const CricketGame finished = makeCricketGame({.kinds = {K::team, K::player, K::bot}});
  // The participant at `place` (or its first member) with its last filed leg taken back.
  const auto aLegEarlier = [](const CricketGame& game, std::size_t place, bool member) {
    const auto& [uid, participant] = *(game->participants.begin() + place);
    const auto earlier = [](const CricketGameScore& score) {
      auto logs = score->legsAndSetsLogs;
      auto legs = logs.at("2");
      legs.remove("3");
      logs.set("2", legs);
      return score.copyWith({.legsAndSetsLogs = logs});
    };
    if (!member)
      return game.copyWith({.participants = game->participants.with(
                                uid, participant.copyWith({.gameScore = earlier(participant.gameScore())}))});
    CricketTeam team = *participant.team();
    auto members = team->players;
    members[0] = members[0].copyWith({.gameScore = earlier(members[0]->gameScore)});
    return game.copyWith({.participants = game->participants.with(
                              uid, ICricketParticipant(team.copyWith({.players = members})))});
  };
  // The team at `place` as a match leaves it when every round its first member threw in the last
  // filed leg was undone and its other member threw the rest: the first member filed no darts there.
  const auto aLegUnthrown = [](const CricketGame& game, std::size_t place) {
    const auto& [uid, participant] = *(game->participants.begin() + place);
    CricketTeam team = *participant.team();
    auto members = team->players;
    auto teamLogs = team->gameScore->legsAndSetsLogs;
    auto teamLegs = teamLogs.at("2");
    auto log = teamLegs.at("3");
    for (auto& dart : log) {
      if (dart) dart = CricketTeamScore(*dart, members[1]->uid);
    }
    teamLegs.set("3", log);
    teamLogs.set("2", teamLegs);
    auto memberLogs = members[0]->gameScore->legsAndSetsLogs;
    auto memberLegs = memberLogs.at("2");
    memberLegs.remove("3");
    memberLogs.set("2", memberLegs);
    members[0] =
        members[0].copyWith({.gameScore = members[0]->gameScore.copyWith({.legsAndSetsLogs = memberLogs})});
    return game.copyWith({.participants = game->participants.with(
                              uid, ICricketParticipant(team.copyWith(
                                       {.gameScore = team->gameScore.copyWith({.legsAndSetsLogs = teamLogs}),
                                        .players = members})))});
  };
  const auto wonNothing = [](const CricketGame& game) {
    const ICricketParticipant& winner = *game->winner;
    const CricketGameStatistics stats = winner.gameStatistics();
    const ICricketParticipant lost = winner.copyWith(
        {.gameStatistics = stats.copyWith({.matchStats = stats->matchStats.copyWith({.matchesWon = 0})})});
    return game.copyWith({.participants = game->participants.with(winner.uid(), lost), .winner = lost});
  };
  const std::vector<std::pair<const char*, CricketGame>> cases = {
      {"the second participant's rows a leg earlier", aLegEarlier(inPlay, 1, false)},
      {"a team member's rows a leg earlier", aLegEarlier(inPlay, 1, true)},
      {"the first participant's rows a leg earlier", aLegEarlier(inPlay, 0, false)},
      {"the settings of a save in the last leg filed",
       inPlay.copyWith({.settings = inPlay->settings.copyWith({.currentSet = 2, .currentLeg = 3})})},
      {"a finished game's winner that won no match", wonNothing(finished)},
  };
  for (const auto& [name, game] : cases) {
    SCOPED_TRACE(name);
    CricketGameModel row = CricketGameEntityMapper().toEntity(game, user);
    EXPECT_THROW(CricketGameEntityMapper().toDomain(row), RepositoryError);
  }
  for (const CricketGame& game : {inPlay, finished, aLegUnthrown(inPlay, 1)}) {
    CricketGameModel sound = CricketGameEntityMapper().toEntity(game, user);
    EXPECT_NO_THROW(CricketGameEntityMapper().toDomain(sound));
  }
}

TEST_F(CricketGamesPageTest, PageAndCountAgreeForEveryFilterAndSort) {
  auto anyNameContains = [](const CricketGame& g, const std::string& needle) {
    for (const auto& [uid, p] : g->participants) {
      if (p.bot()) continue;
      std::string name(p.name());
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      if (name.find(needle) != std::string::npos) return true;
    }
    return false;
  };
  const std::vector<PageCase<CricketGame>> cases = {
      {"no filter", FilterMap{}, [](const CricketGame&) { return true; }},
      {"status finished", FilterMap{{"status", {{FilterKind::equals, std::string("finished"), true}}}},
       [](const CricketGame& g) { return g->status == GameStatus::finished; }},
      {"participants contain anna", FilterMap{{"participants", {contains("anna")}}},
       [&](const CricketGame& g) { return anyNameContains(g, "anna"); }},
      {"status finished or participants contain anna",
       FilterMap{{"status", {{FilterKind::equals, std::string("finished"), true}}},
                 {"participants", {contains("anna")}}},
       [&](const CricketGame& g) { return g->status == GameStatus::finished || anyNameContains(g, "anna"); }},
      {"participants that match nobody", FilterMap{{"participants", {contains("zoe")}}},
       [](const CricketGame&) { return false; }},
      {"a bot's name finds nothing", FilterMap{{"participants", {contains("bot")}}},
       [](const CricketGame&) { return false; }},
      {"team names", FilterMap{{"participants", {contains("TEAM")}}},
       [](const CricketGame& g) {
         return std::any_of(g->participants.begin(), g->participants.end(),
                            [](const auto& e) { return e.second.team() != nullptr; });
       }},
      {"an unrecognised column", FilterMap{{"Status", {contains("fin")}}},
       [](const CricketGame&) { return true; }},
  };
  expectPagesAgree(repository, user, mine, cases);
  EXPECT_EQ(repository.count(CountQuery{}, other).result(),
            kPagedGames - static_cast<std::int64_t>(mine.size()));
}

}  // namespace
}  // namespace qv::testing
