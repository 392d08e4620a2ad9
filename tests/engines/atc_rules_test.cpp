/*
 * Plays dart games through throwDart, undoLastDart, endOfRound and the bot's dart player, and
 * checks the game values that come back. Small builders make players, teams and running games, and
 * onBull puts a participant at the end of a leg without playing it. Each call takes a game and
 * returns the next one, so a test can keep the earlier game and compare the two. The viewOf
 * functions reduce a game to the parts undo has to restore, which lets whole games be compared
 * with one equality. Random input is seeded or scripted, so a run repeats exactly.
 */
#include "engines/atc/atc_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/value/random_source.h"
#include "engines/atc/undo_atc_dart.h"
#include "engines/bot/play_atc_bot_darts.h"
#include "engines/match/participant_lineup.h"
#include "tests/support/scripted_random.h"

namespace qv {
namespace {

AtcPlayer player(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

// Needs at least one member, because front() is undefined on an empty vector. The first member
// listed is the one set to throw.
AtcTeam team(const std::string& name, const std::vector<AtcPlayer>& members) {
  return AtcTeam(AtcTeam::Args{.name = name, .currentPlayerId = members.front()->uid, .players = members});
}

// No current participant is set here. The tests rely on the first entry of the lineup having the
// first throw.
AtcGame started(const std::vector<IAtcParticipant>& participants, bool oneDartPerDouble, std::int64_t sets,
                std::int64_t legs, WinType winType = WinType::firstTo) {
  return AtcGame(AtcGame::Args{
      .status = GameStatus::onGoing,
      .participants = lineupOf(participants),
      .settings = AtcGameSettings(AtcGameSettings::Args{
          .sets = sets, .legs = legs, .winType = winType, .oneDartPerDouble = oneDartPerDouble})});
}

// What undo must give back: everything but the identities of records the rules make afresh.
struct ScoreView {
  std::int64_t target;
  std::int64_t darts;
  std::vector<AtcScore> log;
  FiledLegs<AtcScore> filed;
  std::vector<std::int64_t> sets;
  OrderedMap<std::string, std::vector<std::int64_t>> legs;
  std::int64_t statRounds;
  double statHitRate;
  bool operator==(const ScoreView&) const = default;
};

// The values reach the ScoreView fields by position. The target and the dart count are both
// integers, so swapping them would still compile; a new field has to go in at the same place in
// both.
ScoreView viewOf(const AtcGameScore& score, const AtcGameStatistics& statistics) {
  return {score->currentTarget,
          score->dartsThrown,
          score->scoreLog,
          score->legsAndSetsLogs,
          score->legsAndSetsWins->sets,
          score->legsAndSetsWins->legs,
          statistics->matchStats->rounds,
          statistics->matchStats->hitRate};
}

struct GameView {
  std::int64_t set;
  std::int64_t leg;
  std::string current;
  std::vector<std::string> members;
  std::vector<ScoreView> scores;
  bool operator==(const GameView&) const = default;
};

// A team adds one entry for itself and then one for each member, so a dart credited to the wrong
// member shows up even when the team's own figures are right. Without teams, members stays empty.
GameView viewOf(const AtcGame& game) {
  GameView view{game->settings->currentSet, game->settings->currentLeg, game->currentParticipantId, {}, {}};
  for (const auto& [uid, participant] : game->participants) {
    view.scores.push_back(viewOf(participant.gameScore(), participant.gameStatistics()));
    if (const AtcTeam* t = participant.team()) {
      view.members.push_back((*t)->currentPlayerId);
      for (const auto& member : (*t)->players)
        view.scores.push_back(viewOf(member->gameScore, member->gameStatistics));
    }
  }
  return view;
}

TEST(AtcRulesTest, UndoAfterEveryDartOfWholeMatchesGivesBackTheGameBeforeIt) {
  struct Case {
    const char* name;
    bool oneDartPerDouble;
    std::vector<IAtcParticipant> participants;
  };
  const Case cases[] = {
      {"one dart per double", true, {player("A"), player("B")}},
      {"hits only", false, {player("A"), player("B")}},
      {"team of three", true, {team("T", {player("T1"), player("T2"), player("T3")}), player("C")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixed seed gives every case the same sequence of hits and misses on each run, so a
    // failing dart number can be reproduced.
    SeededRandom random(7);
    AtcGame game = started(c.participants, c.oneDartPerDouble, 2, 2);
    int legsStarted = 0;
    int darts = 0;
    // The cap turns a match that never ends into a failed status check after the loop instead of a
    // hang.
    for (; darts < 5000 && game->status == GameStatus::onGoing; ++darts) {
      // The next line replaces game, so the state before the dart has to be kept as a copy to
      // compare the undone game with.
      const AtcGame before = game;
      game = throwDart(before, random.nextDouble() < 0.7).game;
      // A set takes at least two legs here, so a new set also changes the leg number, back to 1.
      // One comparison therefore counts both kinds of crossing.
      if (game->settings->currentLeg != before->settings->currentLeg) ++legsStarted;
      // The dart that ends the match is not undone; the comparison covers the darts before it.
      if (game->status != GameStatus::onGoing) break;
      const auto undone = undoLastDart(game, {});
      ASSERT_TRUE(undone) << "dart " << darts;
      ASSERT_EQ(viewOf(undone->game), viewOf(before)) << "dart " << darts;
    }
    EXPECT_EQ(game->status, GameStatus::finished);
    EXPECT_GE(legsStarted, 2) << "the match crossed legs and sets";
    ASSERT_TRUE(game->winner);
    EXPECT_EQ(game->winner->gameStatistics()->matchStats->matchesWon, 1);
  }
}

TEST(AtcRulesTest, TeamMembersThrowInTurnAndCountTheirOwnDarts) {
  const AtcTeam trio = team("T", {player("T1"), player("T2"), player("T3")});
  // With oneDartPerDouble off, only a hit moves the target on, so the number of hits alone fixes
  // the final target.
  AtcGame game = started({trio}, false, 1, 1);
  // Three visits of three darts, one for each member: three hits, three misses, then one hit and
  // two misses.
  const std::vector<bool> darts = {true, true, true, false, false, false, true, false, false};
  std::vector<std::string> throwers;
  for (const bool hit : darts) {
    // Read before the throw, because the third dart of a visit passes the turn to the next member.
    throwers.push_back((*game->participants.front().second.team())->currentPlayerId);
    game = throwDart(game, hit).game;
  }
  EXPECT_EQ(throwers[0], trio->players[0]->uid);
  EXPECT_EQ(throwers[3], trio->players[1]->uid);
  EXPECT_EQ(throwers[6], trio->players[2]->uid);
  const AtcTeam& after = *game->participants.front().second.team();
  // Hit rates in percent for 3 of 3, 0 of 3 and 1 of 3 darts.
  const double rates[] = {100.0, 0.0, 100.0 / 3.0};
  for (std::size_t i = 0; i < 3; ++i) {
    const AtcPlayer& member = after->players[i];
    ASSERT_EQ(member->gameScore->scoreLog.size(), 1u) << i;
    // The team logs its visits in throwing order, so its entry i must equal the single visit in
    // the log of member i.
    EXPECT_EQ(member->gameScore->scoreLog[0], after->gameScore->scoreLog[i]) << i;
    EXPECT_DOUBLE_EQ(member->gameStatistics->matchStats->hitRate, rates[i]) << i;
  }
  // Four hits in all move the team from target 1 to target 5.
  EXPECT_EQ(after->gameScore->currentTarget, 5);
}

// A participant on its last target with the given hits in the leg (finishing needs one more hit).
IAtcParticipant onBull(const std::string& name, std::int64_t hits, LegsAndSetsWins wins = LegsAndSetsWins()) {
  // Splits the hits into full visits of three darts with the remainder last: 14 hits become four
  // visits of 3 and one of 2, whose history is 1, 1, 0. With 0 or fewer hits the log stays empty.
  std::vector<AtcScore> log;
  for (std::int64_t h = hits; h > 0; h -= 3) {
    const std::int64_t inVisit = std::min<std::int64_t>(3, h);
    log.push_back(AtcScore(
        AtcScore::Args{.hits = inVisit,
                       .dartsUsed = 3,
                       .history = std::vector<std::int64_t>{inVisit > 0, inVisit > 1, inVisit > 2}}));
  }
  return player(name).copyWith(
      {.gameScore = AtcGameScore(
           AtcGameScore::Args{.currentTarget = kAtcFinished, .scoreLog = log, .legsAndSetsWins = wins})});
}

TEST(AtcRulesTest, EndOfRoundCreditsTheSingleFinisherWithMostHits) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> finisherHits;  // -1: not finished
    // Index of the participant who gets the leg, or empty when nobody does.
    std::optional<std::size_t> winner;
  };
  const Case cases[] = {
      {"one finisher", {21, -1}, 0},
      {"most hits", {14, 17, -1}, 1},
      {"tie: nobody", {17, 17}, std::nullopt},
      {"tie below the best does not matter", {12, 12, 15}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<IAtcParticipant> participants;
    for (std::size_t i = 0; i < c.finisherHits.size(); ++i) {
      const std::string name = "P" + std::to_string(i);
      participants.push_back(c.finisherHits[i] < 0 ? IAtcParticipant(player(name))
                                                   : onBull(name, c.finisherHits[i]));
    }
    // First to 3 legs, so one leg win cannot end the set and each case must arrive at leg 2 of the
    // same set.
    const AtcGame game = started(participants, true, 1, 3);
    const AtcVisitEnd end = endOfRound(game);
    const AtcGame& after = end.game;
    EXPECT_EQ(after->settings->currentLeg, 2) << "the next leg starts either way";
    // The notice is the same in the tied case, where no participant is credited with the leg.
    EXPECT_EQ(end.notice, AtcNotice::legWon);
    for (std::size_t i = 0; i < participants.size(); ++i) {
      const auto& score = after->participants.at(participants[i].uid()).gameScore();
      // An empty winner compares unequal to every index, so a tie expects 0 leg wins for all. The
      // argument 1 is the set number.
      EXPECT_EQ(legsWonIn(score->legsAndSetsWins, 1), c.winner == i ? 1 : 0) << i;
      // The reset applies to everyone, including those who had not finished: back to target 1 with
      // an empty log.
      EXPECT_EQ(score->currentTarget, 1);
      EXPECT_TRUE(score->scoreLog.empty());
    }
  }
}

TEST(AtcRulesTest, LegWinsDecideSetsAndSetsTheMatch) {
  struct Case {
    const char* name;
    WinType winType;
    std::int64_t sets;
    std::int64_t legs;
    std::vector<std::int64_t> legsBefore;  // of the winner in set 1
    bool setWon;
    bool matchWon;
  };
  const Case cases[] = {
      {"best of 4 legs is won at 2", WinType::bestOf, 3, 4, {1}, true, false},
      {"first to 3 legs needs 3", WinType::firstTo, 2, 3, {1}, false, false},
      {"first to 3 legs at 3", WinType::firstTo, 2, 3, {1, 2}, true, false},
      {"one set of one leg", WinType::firstTo, 1, 1, {}, true, true},
      {"best of 1 set", WinType::bestOf, 1, 2, {1}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leg wins are filed under the set number as a text key, and each value lists the legs won in
    // that set.
    const auto wins = LegsAndSetsWins(LegsAndSetsWins::Args{.legs = {{"1", c.legsBefore}}});
    const IAtcParticipant winner = onBull("W", 21, wins);
    const IAtcParticipant other = player("O");
    // The winner stands second in the lineup, so a rule that simply credited the first participant
    // would fail.
    AtcGame game = started({other, winner}, false, c.sets, c.legs, c.winType);
    // The leg in play must come after those already won: with legs 1 and 2 on file the current leg
    // is 3, and with none it is 1.
    game = game.copyWith({.settings = game->settings.copyWith(
                              {.currentLeg = static_cast<std::int64_t>(c.legsBefore.size()) + 1})});
    const AtcVisitEnd end = endOfRound(game);
    const AtcGame& after = end.game;
    const auto& score = after->participants.at(winner.uid()).gameScore();
    EXPECT_EQ(!score->legsAndSetsWins->sets.empty(), c.setWon);
    EXPECT_EQ(after->status == GameStatus::finished, c.matchWon);
    // One leg can win leg, set and match together, and only the highest of them is announced.
    const AtcNotice expected = c.matchWon ? AtcNotice::matchFinished
                               : c.setWon ? AtcNotice::setWon
                                          : AtcNotice::legWon;
    EXPECT_EQ(end.notice, expected);
    if (c.matchWon) {
      EXPECT_EQ(after->winner->uid(), winner.uid());
      EXPECT_FALSE(score->scoreLog.empty()) << "the last leg stays in play";
      EXPECT_EQ(after->participants.at(other.uid()).gameStatistics()->matchStats->matchesWon, 0);
    } else if (c.setWon) {
      EXPECT_EQ(after->settings->currentSet, 2);
      EXPECT_EQ(after->settings->currentLeg, 1);
    }
  }
}

TEST(AtcRulesTest, FinishingEndsTheVisitAtOnce) {
  const AtcPlayer a = player("A");
  const AtcPlayer b = player("B");
  AtcGame game = started({a, b}, false, 1, 2);
  // A reaches the bull: 21 targets in 7 visits of three hits, B missing in between.
  for (int visit = 0; visit < 7; ++visit) {
    // Checking the current participant stops A's darts as soon as the turn has passed on.
    for (int d = 0; d < 3 && game->currentParticipantId == a->uid; ++d) game = throwDart(game, true).game;
    // B's misses are left out after A's seventh visit, so the round is still open and B is the one
    // to throw.
    if (visit < 6) {
      for (int d = 0; d < 3; ++d) game = throwDart(game, false).game;
    }
  }
  EXPECT_EQ(game->currentParticipantId, b->uid) << "A finished with the seventh visit";
  const auto result = throwDart(game, true);
  EXPECT_FALSE(result.visitEnded());
  EXPECT_EQ(result.game->participants.at(b->uid).gameScore()->scoreLog.back()->dartsUsed, 1)
      << "a visit of its own";
}

TEST(AtcRulesTest, UndoTakesBackABotVisitForReplayAndTheHumansDart) {
  const AtcPlayer a = player("A");
  const AtcBot bot = AtcBot::withLevel(20);
  const AtcPlayer c = player("C");
  AtcGame game = started({a, bot, c}, false, 1, 1);
  // The bot's darts go in through the same call as a human's. Darts 1 to 3 are A's, 4 to 6 the
  // bot's, and C is next.
  for (const bool hit : {true, false, true, true, true, false}) game = throwDart(game, hit).game;
  ASSERT_EQ(game->currentParticipantId, c->uid);
  // C has thrown nothing, so undo goes back over the bot's whole visit and on to A's third dart,
  // leaving A with a hit and a miss.
  const auto undone = undoLastDart(game, {});
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->game->currentParticipantId, a->uid);
  EXPECT_FALSE(undone->playBot);
  EXPECT_TRUE(undone->game->participants.at(bot->uid).gameScore()->scoreLog.empty());
  EXPECT_EQ(undone->game->participants.at(a->uid).gameScore()->scoreLog.back()->history,
            (std::vector<std::int64_t>{1, 0}));
  // The removed visit is kept as a plan of one round, so the bot can repeat the same darts after A
  // throws again.
  EXPECT_EQ(*undone->botPlans.get(bot->uid), (std::vector<std::vector<bool>>{{true, true, false}}));

  testing::ZeroRandom never;
  const PlayAtcBotDarts play{AtcDartThrower(never)};
  // With a plan waiting, the hits must come from it: hit, hit, miss, just as the bot threw them
  // before.
  const auto replay = play.call(undone->game->participants.at(bot->uid), undone->botPlans);
  EXPECT_EQ(replay.hits, (std::vector<bool>{true, true, false}));
  // The plan is used up by the replay, but the bot's key stays in the map with an empty list.
  EXPECT_TRUE(replay.plans.get(bot->uid)->empty());
  // A participant who is not a bot has no plan and gets three misses.
  EXPECT_EQ(play.call(IAtcParticipant(a), undone->botPlans).hits, (std::vector<bool>{false, false, false}));

  EXPECT_FALSE(undoLastDart(started({a, bot}, false, 1, 1), {})) << "nothing to take back at the start";
}

TEST(AtcRulesTest, UndoAtTheStartOfASetWithdrawsTheLegAndSetWin) {
  const AtcPlayer a = player("A");
  const AtcPlayer b = player("B");
  AtcGame game = started({a, b}, true, 2, 1);
  // One dart per double: 21 darts each finish; A hits everything, B nothing.
  while (game->settings->currentSet == 1) game = throwDart(game, game->currentParticipantId == a->uid).game;
  ASSERT_EQ(game->participants.at(a->uid).gameScore()->legsAndSetsWins->sets, std::vector<std::int64_t>{1});
  // B's last dart closed the round and with it the leg and the set, so taking it back must also
  // reopen both and restore the scores that were reset for set 2.
  const auto undone = undoLastDart(game, {});
  ASSERT_TRUE(undone);
  const AtcGame& back = undone->game;
  EXPECT_EQ(back->settings->currentSet, 1);
  EXPECT_EQ(back->currentParticipantId, b->uid) << "the leg's last dart was B's";
  const auto& aScore = back->participants.at(a->uid).gameScore();
  EXPECT_TRUE(aScore->legsAndSetsWins->sets.empty());
  EXPECT_EQ(legsWonIn(aScore->legsAndSetsWins, 1), 0);
  EXPECT_EQ(aScore->currentTarget, kAtcFinished) << "nobody else loses a dart";
  EXPECT_EQ(aScore->dartsThrown, 21);
  // Every dart moves the target here, hit or miss, so B's 20 remaining misses have already carried
  // him past targets 1 to 20.
  EXPECT_EQ(back->participants.at(b->uid).gameScore()->dartsThrown, 20);
  EXPECT_EQ(back->participants.at(b->uid).gameScore()->currentTarget, kAtcBull);
}

TEST(AtcRulesTest, BotsAndTargetProgress) {
  testing::ScriptedRandom random;
  // Level 20 hits when the drawn number is below 0.8. The 0.8 in the middle sits exactly on the
  // limit and must count as a miss.
  random.script({0.79, 0.8, 0.1});
  const PlayAtcBotDarts play{AtcDartThrower(random)};
  EXPECT_EQ(play.call(IAtcParticipant(AtcBot::withLevel(20)), {}).hits,
            (std::vector<bool>{true, false, true}));
  EXPECT_EQ(AtcBot::withLevel(7)->name, "Bot Level 7");
  EXPECT_THROW(AtcBot::withLevel(21), std::out_of_range);
  EXPECT_EQ(atcBotHitChanceText(14), "57%");

  // Builds a player with a single visit. Only history and the dart count are filled in, so the
  // progress has to be read from history.
  const auto withHistory = [](std::vector<std::int64_t> history) {
    return IAtcParticipant(player("P").copyWith(
        {.gameScore = AtcGameScore(AtcGameScore::Args{
             .scoreLog = std::vector<AtcScore>{AtcScore(AtcScore::Args{
                 .dartsUsed = static_cast<std::int64_t>(history.size()), .history = history})}})}));
  };
  // Without moving on, the target stays until it is hit: the miss and the hit both fall on 1,
  // which ends as hit, and the last miss falls on 2.
  const auto kept = replayTargetProgress(withHistory({0, 1, 0}), false);
  EXPECT_EQ(kept.hitTargets, (std::map<std::int64_t, bool>{{1, true}, {2, false}}));
  // When every dart moves on, the same three darts fall on targets 1, 2 and 3, and only the second
  // is a hit.
  const auto moving = replayTargetProgress(withHistory({0, 1, 0}), true);
  EXPECT_EQ(moving.hitTargets, (std::map<std::int64_t, bool>{{1, false}, {2, true}, {3, false}}));
  EXPECT_EQ(moving.attemptedTargets, (std::set<std::int64_t>{1, 2, 3}));
}

}  // namespace
}  // namespace qv
