#include "repositories/x01/x01_game_entity_mapper.h"

#include <gtest/gtest.h>

#include <functional>

#include "domain/value/mapping_error.h"
#include "engines/x01/undo_x01_visit.h"
#include "repositories/frame/repository_error.h"
#include "repositories/frame/stored_value_codec.h"
#include "tests/support/stored_form.h"
#include "tests/support/x01_game_builder.h"
#include "tests/support/x01_match_driver.h"

namespace qv::testing {
namespace {

using K = X01Kind;

const User kUser({.name = "default_user", .id = 7, .uid = "user-uid"});

std::vector<std::string> uidsOf(const X01Game& g) { return g->participants.keys(); }

X01Game teamPlayerBot() {
  return makeX01Game({.kinds = {K::team, K::player, K::bot}, .setsPlayed = 2, .legsPerSet = 2});
}

TEST(X01GameEntityMapper, BuildsANewGraphWithEveryRowNewAndTheStoredForms) {
  const X01Game game = teamPlayerBot();
  X01GameModel row = X01GameEntityMapper().toEntity(game, kUser);

  EXPECT_EQ(row.id, 0);
  EXPECT_EQ(row.user.targetId(), 7);
  EXPECT_EQ(row.gameStatus, "finished");
  EXPECT_EQ(row.winnerParticipantId, game->winner->uid());
  EXPECT_EQ(row.settings.target()->winType, "bestOf");
  EXPECT_EQ(row.settings.target()->scoreInputType, "numbers");
  ASSERT_EQ(row.teams.size(), 1u);
  ASSERT_EQ(row.players.size(), 1u);
  ASSERT_EQ(row.bots.size(), 1u);
  auto& team = row.teams[0];
  EXPECT_EQ(team.participantOrder, 0);
  EXPECT_EQ(row.players[0].participantOrder, 1);
  EXPECT_EQ(row.bots[0].participantOrder, 2);
  ASSERT_EQ(team.players.size(), 2u);
  EXPECT_EQ(team.players[0].teamOrder, std::vector<std::string>{team.uid + "_0"});
  EXPECT_EQ(team.players[1].teamOrder, std::vector<std::string>{team.uid + "_1"});
  EXPECT_EQ(team.players[1].participantOrder, 0);
  EXPECT_TRUE(row.players[0].teamOrder.empty());

  auto* teamScore = team.gameScore.target();
  for (auto& entry : teamScore->scoreLog) EXPECT_FALSE(entry.playerId.empty());
  EXPECT_EQ(teamScore->legsAndSetsLogs.size(), 2u * 2u * 6u);
  EXPECT_EQ(teamScore->legsAndSetsLogs[12].set, 2);
  auto* stats = row.players[0].gameStatistics.target();
  EXPECT_EQ(stats->setsStats.size(), 2u);
  EXPECT_EQ(stats->legsStats[3].set, 2);
  EXPECT_EQ(stats->legsStats[3].leg, 2);
  EXPECT_EQ(stats->id, 0);
  EXPECT_EQ(stats->matchStats.target()->checkout.target()->id, 0);
  EXPECT_FALSE(stats->legsStats[0].first9dartsAvg.has_value());

  EXPECT_EQ(storedForm(X01GameEntityMapper().toDomain(row)), storedForm(game));
}

TEST(X01GameEntityMapper, LegsWonTextsKeepMapAndListOrder) {
  const OrderedMap<std::string, std::vector<std::int64_t>> legs{{"1", {1, 3}}, {"2", {2}}, {"3", {}}};
  EXPECT_EQ(encodeLegsWins(legs), (std::vector<std::string>{"1-1", "1-3", "2-2"}));
  OrderedMap<std::string, std::vector<std::int64_t>> read;
  for (const char* text : {"1-1", "1-3", "2-2", "4-2-3"}) decodeLegsWinsEntry(read, text);
  EXPECT_EQ(read,
            (OrderedMap<std::string, std::vector<std::int64_t>>{{"1", {1, 3}}, {"2", {2}}, {"4", {2}}}));
  EXPECT_THROW(decodeLegsWinsEntry(read, "3"), RepositoryError);
  EXPECT_THROW(decodeLegsWinsEntry(read, "1-x"), RepositoryError);
}

TEST(X01GameEntityMapper, ReadsOrdersAndDefaultsBackFromStoredRows) {
  using Check = std::function<void(const X01Game&)>;
  struct Case {
    const char* name;
    std::function<void(X01GameModel&)> change;
    Check check;
  };
  const std::vector<Case> cases = {
      {"participant order, ties: player, bot, team",
       [](X01GameModel& r) {
         r.teams[0].participantOrder = 1;
         r.players[0].participantOrder = 1;
         r.bots[0].participantOrder = 0;
       },
       [](const X01Game& g) {
         auto order = uidsOf(g);
         EXPECT_TRUE(g->participants.at(order[0]).bot());
         EXPECT_TRUE(g->participants.at(order[1]).player());
         EXPECT_TRUE(g->participants.at(order[2]).team());
       }},
      {"members by their stored order; unreadable orders count as 0",
       [](X01GameModel& r) {
         auto& t = r.teams[0];
         t.players[0].teamOrder = {t.uid + "_2", t.uid + "_0"};
         t.players[1].teamOrder = {t.uid + "_x"};
       },
       [](const X01Game& g) {
         const X01Team& team = *g->participants.front().second.team();
         EXPECT_EQ(team->players[0]->name, "P0 a");
       }},
      {"members swapped by order",
       [](X01GameModel& r) {
         auto& t = r.teams[0];
         t.players[0].teamOrder = {t.uid + "_1"};
         t.players[1].teamOrder = {"other-uid_0"};
       },
       [](const X01Game& g) {
         EXPECT_EQ((*g->participants.front().second.team())->players[0]->name, "P0 b");
       }},
      {"a member's uid as winner is no winner",
       [](X01GameModel& r) { r.winnerParticipantId = r.teams[0].players[0].uid; },
       [](const X01Game& g) { EXPECT_FALSE(g->winner.has_value()); }},
      {"current participant stays as stored, empty included",
       [](X01GameModel& r) { r.currentParticipantId = ""; },
       [](const X01Game& g) { EXPECT_EQ(g->currentParticipantId, ""); }},
      {"missing settings and remaining score read as the defaults",
       [](X01GameModel& r) {
         r.settings.clear();
         r.players[0].gameScore.target()->remainingScore.clear();
       },
       [](const X01Game& g) {
         EXPECT_EQ(g->settings->legs, 5);
         EXPECT_EQ(g->participants.at(uidsOf(g)[1]).player()->data().gameScore->remainingScore->number, 501);
       }},
      {"duplicate sets rows: the first wins; no rows give an empty map",
       [](X01GameModel& r) {
         auto* stats = r.players[0].gameStatistics.target();
         stats->setsStats[1].set = 1;
         for (auto& leg : stats->legsStats) leg.set = 1;
         r.bots[0].gameStatistics.target()->legsStats.clear();
         r.bots[0].gameStatistics.target()->setsStats.clear();
       },
       [](const X01Game& g) {
         const auto& p = *g->participants.at(uidsOf(g)[1]).player();
         EXPECT_EQ(p->gameStatistics->setsStats.size(), 1u);
         EXPECT_TRUE(g->participants.at(uidsOf(g)[2]).bot()->data().gameStatistics->legsStats.empty());
       }},
      {"log rows regroup by first appearance",
       [](X01GameModel& r) {
         for (auto& entry : r.players[0].gameScore.target()->legsAndSetsLogs) {
           if (entry.set == 1 && entry.leg <= 2) entry.leg = 3 - entry.leg;
         }
       },
       [](const X01Game& g) {
         const auto& logs = g->participants.at(uidsOf(g)[1]).player()->data().gameScore->legsAndSetsLogs;
         EXPECT_EQ(logs.at("1").keys(), (std::vector<std::string>{"2", "1"}));
         EXPECT_EQ(logs.at("1").at("2").size(), 6u);
       }},
      {"a missing child reads as its default",
       [](X01GameModel& r) { r.players[0].gameStatistics.target()->matchStats.target()->checkout.clear(); },
       [](const X01Game& g) {
         const auto& match = g->participants.at(uidsOf(g)[1]).player()->data().gameStatistics->matchStats;
         EXPECT_FALSE(match->checkout->min.has_value());
         EXPECT_EQ(match->hitAttempts->attempts, 5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    X01GameModel row = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
    row.rowsStamp.reset();  // as stored before stamps: missing rows read as the defaults
    c.change(row);
    c.check(X01GameEntityMapper().toDomain(row));
  }
}

// A set's record is folded from its legs' records: a set row lost without its legs, or its legs
// without the set, was lost with the list that named it, and the game reads as damaged.
TEST(X01GameEntityMapper, StatisticsWithASetOrItsLegsMissingFailTheRead) {
  const std::vector<std::pair<const char*, std::function<void(X01GameModel&)>>> cases = {
      {"a set's row gone",
       [](X01GameModel& r) { r.players[0].gameStatistics.target()->setsStats.removeAt(1); }},
      {"the leg rows of a set gone",
       [](X01GameModel& r) {
         auto& legs = r.bots[0].gameStatistics.target()->legsStats;
         const std::int64_t set = legs[0].set;
         legs.removeWhere([&](const auto& leg) { return leg.set == set; });
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    X01GameModel row = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
    row.rowsStamp.reset();  // as stored before stamps: the rows' own checks alone
    change(row);
    EXPECT_THROW(X01GameEntityMapper().toDomain(row), RepositoryError);
  }
}

// A participant's score rows record one another: each visit leaves what the one before it left
// minus its points, a leg thrown has its statistics record, a team's visit its thrower. Rows that
// disagree (one lost with the list that named it, one of another log) read as damaged, never as a
// shorter or different game.
TEST(X01GameEntityMapper, ScoreRowsThatDisagreeWithEachOtherFailTheRead) {
  const std::vector<std::pair<const char*, std::function<void(X01GameModel&)>>> cases = {
      {"the first visit of a filed leg gone",
       [](X01GameModel& r) { r.players[0].gameScore.target()->legsAndSetsLogs.removeAt(0); }},
      {"a visit in the middle of a filed leg gone",
       [](X01GameModel& r) { r.bots[0].gameScore.target()->legsAndSetsLogs.removeAt(2); }},
      {"the first visit of the leg in play gone",
       [](X01GameModel& r) { r.players[0].gameScore.target()->scoreLog.removeAt(0); }},
      {"a visit's row there twice, as an older save's copy",
       [](X01GameModel& r) {
         auto& logs = r.players[0].gameScore.target()->legsAndSetsLogs;
         logs.add(X01PlayerLegsAndSetsLogsModel(logs[1]));
       }},
      {"a visit row that names another leg",
       [](X01GameModel& r) { r.players[0].gameScore.target()->legsAndSetsLogs[1].leg = 2; }},
      {"a leg's statistics record gone while its set keeps another leg's",
       [](X01GameModel& r) { r.players[0].gameStatistics.target()->legsStats.removeAt(0); }},
      {"a team's visit names a thrower outside the team",
       [](X01GameModel& r) { r.teams[0].gameScore.target()->legsAndSetsLogs[0].playerId = "someone-else"; }},
      // Visits 0-5 are leg 1/1: its last one gone leaves every score after another whole.
      {"the last visit of a filed leg gone",
       [](X01GameModel& r) { r.players[0].gameScore.target()->legsAndSetsLogs.removeAt(5); }},
      {"the last visit of a team's filed leg gone",
       [](X01GameModel& r) { r.teams[0].gameScore.target()->legsAndSetsLogs.removeAt(5); }},
      {"the last visit of the leg in play gone while the match is on",
       [](X01GameModel& r) {
         r.gameStatus = "onGoing";
         auto& log = r.bots[0].gameScore.target()->scoreLog;
         log.removeAt(log.size() - 1);
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    X01GameModel row = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
    row.rowsStamp.reset();  // as stored before stamps: the rows' own checks alone
    change(row);
    EXPECT_THROW(X01GameEntityMapper().toDomain(row), RepositoryError);
  }
  for (const char* status : {"finished", "onGoing"}) {
    SCOPED_TRACE(status);
    X01GameModel sound = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
    sound.gameStatus = status;
    EXPECT_NO_THROW(X01GameEntityMapper().toDomain(sound));
  }
}

// What a match leaves is never read as damaged: an undo leaves the filed copy of a leg longer than
// its log and statistics, across legs and sets too, and a won match starts over at set 1, leg 1.
// From 101 every leg is won with its first visit, before the others have thrown in it.
TEST(X01GameEntityMapper, MatchesPlayedWithUndosAtEveryPointReadBack) {
  const std::vector<std::vector<IX01Participant>> lineUps = {
      {x01Player("A"), x01Player("B")},
      {x01Team("T", {x01Player("M1"), x01Player("M2")}), x01Player("C"), x01Bot(5)},
  };
  const std::vector<std::int64_t> pattern = {100, 60, 141, 26, 0, 45, 140, 81, 100, 180, 20};
  // Of legs this short, a match of more legs and sets goes back over as many.
  const std::vector<X01GameSettings> settingsOf = {
      X01GameSettings(X01GameSettings::Args{.sets = 3, .legs = 3, .winType = WinType::bestOf, .points = 301}),
      X01GameSettings(X01GameSettings::Args{.sets = 5, .legs = 5, .winType = WinType::bestOf, .points = 101}),
  };
  std::vector<std::pair<X01GameSettings, std::vector<IX01Participant>>> matches;
  for (const X01GameSettings& settings : settingsOf) {
    for (const auto& lineUp : lineUps) matches.emplace_back(settings, lineUp);
  }
  for (const auto& [settings, lineUp] : matches) {
    SCOPED_TRACE(settings->points);
    X01Game game = startX01Match(settings, lineUp);
    int step = 0;
    int intoEarlierLegs = 0;
    const auto readsBack = [&](const X01Game& g) {
      X01GameModel row = X01GameEntityMapper().toEntity(g, kUser);
      EXPECT_NO_THROW(X01GameEntityMapper().toDomain(row)) << "step " << step;
    };
    for (std::size_t i = 0; game->status != GameStatus::finished && i < 2000; ++i, ++step) {
      const std::int64_t remaining = remainingScoreOf(*currentX01Participant(game));
      std::int64_t points = pattern[i % pattern.size()];
      if (points > remaining || remaining - points == 1) points = remaining;
      game = playX01Visit(game, points).game;
      readsBack(game);
      if (i % 6 != 5 || game->status == GameStatus::finished) continue;
      for (std::size_t back = 0; back <= i / 6 % 5; ++back) {
        const X01Game undone = UndoX01Visit().call({.game = game, .botPlans = {}}).game;
        if (undone->settings->currentSet < game->settings->currentSet ||
            undone->settings->currentLeg < game->settings->currentLeg)
          ++intoEarlierLegs;
        game = undone;
        readsBack(game);
      }
    }
    ASSERT_EQ(game->status, GameStatus::finished);
    EXPECT_GE(intoEarlierLegs, 3);
  }
}

// The game row keeps what it owned at its last save: a participant, a team member, a settings row
// or a statistics record lost altogether, with the list that named it (as a recovery can leave
// them), leaves rows that agree with each other, and the game reads as damaged, never as a game of
// fewer participants or figures.
TEST(X01GameEntityMapper, RowsLostAltogetherFailTheRead) {
  const X01Game game = makeX01Game({.kinds = {K::team, K::player, K::bot},
                                    .status = GameStatus::onGoing,
                                    .setsPlayed = 2,
                                    .legsPerSet = 2});
  const std::vector<std::pair<const char*, std::function<void(X01GameModel&)>>> cases = {
      {"the bot at the last place", [](X01GameModel& r) { r.bots.removeAt(0); }},
      {"a team member who is not throwing",
       [](X01GameModel& r) {
         r.teams[0].players.removeWhere([&](const auto& m) { return m.uid != r.teams[0].currentPlayerId; });
       }},
      {"the settings row", [](X01GameModel& r) { r.settings.clear(); }},
      {"a match record's checkout figures",
       [](X01GameModel& r) { r.players[0].gameStatistics.target()->matchStats.target()->checkout.clear(); }},
      {"a leg record's round scores",
       [](X01GameModel& r) { r.bots[0].gameStatistics.target()->legsStats[0].roundScore.clear(); }},
      {"a set's record with its legs' records",
       [](X01GameModel& r) {
         auto* stats = r.players[0].gameStatistics.target();
         stats->setsStats.removeWhere([](const auto& set) { return set.set == 1; });
         stats->legsStats.removeWhere([](const auto& leg) { return leg.set == 1; });
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    X01GameModel row = X01GameEntityMapper().toEntity(game, kUser);
    change(row);
    EXPECT_THROW(X01GameEntityMapper().toDomain(row), RepositoryError);
  }
  X01GameModel sound = X01GameEntityMapper().toEntity(game, kUser);
  EXPECT_NO_THROW(X01GameEntityMapper().toDomain(sound));
}

// Every leg end files the leg of all participants and members at once, and the settings move on to
// the next: rows of saves a leg apart disagree, and so does a finished game whose winner has won no
// match. Each game here is saved whole, as a mix of rows would be stamped alike.
TEST(X01GameEntityMapper, RowsOfSavesALegApartAndAWinnerThatWonNothingFailTheRead) {
  // Two sets of three legs filed, the first leg of the third in play.
  const X01Game built =
      makeX01Game({.kinds = {K::player, K::team}, .status = GameStatus::onGoing, .setsPlayed = 2});
  const X01Game inPlay =
      built.copyWith({.settings = built->settings.copyWith({.currentSet = 3, .currentLeg = 1})});
  const X01Game finished = teamPlayerBot();
  // The participant at `place` (or its first member) with the last leg it filed taken back.
  const auto aLegEarlier = [](const X01Game& game, std::size_t place, bool member) {
    const auto& [uid, participant] = *(game->participants.begin() + place);
    const auto earlier = [](const auto& score) {
      auto logs = score->legsAndSetsLogs;
      auto legs = logs.at("2");
      legs.remove("3");
      logs.set("2", legs);
      return score.copyWith({.legsAndSetsLogs = logs});
    };
    if (!member) {
      const AnyX01GameScore score =
          std::visit([&](const auto& s) { return AnyX01GameScore(earlier(s)); }, participant.gameScore());
      return game.copyWith(
          {.participants = game->participants.with(uid, participant.copyWith({.gameScore = score}))});
    }
    X01Team team = *participant.team();
    auto members = team->players;
    members[0] = members[0].copyWith({.gameScore = earlier(members[0]->gameScore)});
    return game.copyWith(
        {.participants = game->participants.with(uid, IX01Participant(team.copyWith({.players = members})))});
  };
  const auto wonNothing = [](const X01Game& game) {
    const IX01Participant& winner = *game->winner;
    const X01GameStatistics stats = winner.gameStatistics();
    const IX01Participant lost = winner.copyWith(
        {.gameStatistics = stats.copyWith({.matchStats = stats->matchStats.copyWith({.matchesWon = 0})})});
    return game.copyWith({.participants = game->participants.with(winner.uid(), lost), .winner = lost});
  };
  const std::vector<std::pair<const char*, X01Game>> cases = {
      {"the second participant's rows a leg earlier", aLegEarlier(inPlay, 1, false)},
      {"a team member's rows a leg earlier", aLegEarlier(inPlay, 1, true)},
      {"the first participant's rows a leg earlier", aLegEarlier(inPlay, 0, false)},
      {"the settings of a save a leg later",
       inPlay.copyWith({.settings = inPlay->settings.copyWith({.currentLeg = 2})})},
      {"a finished game's winner that won no match", wonNothing(finished)},
  };
  for (const auto& [name, game] : cases) {
    SCOPED_TRACE(name);
    X01GameModel row = X01GameEntityMapper().toEntity(game, kUser);
    EXPECT_THROW(X01GameEntityMapper().toDomain(row), RepositoryError);
  }
  for (const X01Game& game : {inPlay, finished}) {
    X01GameModel sound = X01GameEntityMapper().toEntity(game, kUser);
    EXPECT_NO_THROW(X01GameEntityMapper().toDomain(sound));
  }
}

TEST(X01GameEntityMapper, UnknownStoredNamesFailTheRead) {
  for (const char* status : {"Finished", "", "done"}) {
    X01GameModel row = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
    row.gameStatus = status;
    EXPECT_THROW(X01GameEntityMapper().toDomain(row), MappingError) << status;
  }
  X01GameModel row = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
  row.settings.target()->winType = "FirstTo";
  EXPECT_THROW(X01GameEntityMapper().toDomain(row), MappingError);
  X01GameModel wins = X01GameEntityMapper().toEntity(teamPlayerBot(), kUser);
  wins.players[0].gameScore.target()->legsAndSetsWins.target()->legs = {"3"};
  EXPECT_THROW(X01GameEntityMapper().toDomain(wins), RepositoryError);
}

}  // namespace
}  // namespace qv::testing
