/*
 * Checks how typed darts become marks and points, and how committed rounds become leg, set and
 * match wins. Darts first go through EditCricketTypedDarts, which keeps them as the open round and
 * can take the last one back; ApplyCricketRound then commits that round and reports what it won.
 * The helpers follow the same path, and passing the turn is a separate step that has to come after
 * the commit. Counters are also rebuilt from the dart log to show that both ways agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/bot/play_cricket_bot_round.h"
#include "engines/cricket/cricket_round_rules.h"
#include "engines/match/participant_lineup.h"

namespace qv {
namespace {

CricketScore dart(const std::string& label) { return cricketDartOf(label); }

// The first of the lineup is set to throw, so the lineup must not be empty.
CricketGame gameOf(std::vector<ICricketParticipant> lineup,
                   CricketGameSettings settings = CricketGameSettings()) {
  auto participants = lineupOf<ICricketParticipant>(lineup);
  const std::string first = participants.front().first;
  return CricketGame(
      CricketGame::Args{.currentParticipantId = first, .participants = participants, .settings = settings});
}

CricketGame twoPlayers() {
  return gameOf(
      {CricketPlayer(CricketPlayer::Args{.name = "Ann"}), CricketPlayer(CricketPlayer::Args{.name = "Bob"})});
}

// Finds a participant by place in the lineup, which must be below its size. The result refers into
// the given game, so it must not be used once that game has been replaced.
const CricketGameScore& scoreOf(const CricketGame& game, std::size_t position) {
  auto it = game->participants.begin();
  std::advance(it, position);
  return it->second.gameScore();
}

// Leaves the darts uncommitted, so a test can look at the open round or commit it itself.
CricketGame typed(CricketGame game, const std::vector<std::string>& labels) {
  const EditCricketTypedDarts edit;
  for (const auto& label : labels) game = edit.addDart(game, dart(label));
  return game;
}

// The turn is passed on here because ApplyCricketRound leaves it with the participant who threw.
// Any win the round brings is dropped, so tests that need the result call the rule directly.
CricketGame committedRound(const CricketGame& game, const std::vector<std::string>& labels) {
  auto out = ApplyCricketRound().call(typed(game, labels)).game;
  return out.copyWith(
      {.currentParticipantId = participantAfter(out->participants, out->currentParticipantId)});
}

TEST(CricketRoundRules, MarksAndPointsOfOneRound) {
  struct Case {
    std::string name;
    std::vector<std::string> opponentRound;  // committed before Ann's
    bool alone;
    std::vector<std::string> darts;
    std::string key;
    // Total counts all marks, toScore those beyond the third, and points what these earned. D19,
    // 19, 19 gives 4 marks, 1 beyond the third and 19 points.
    std::int64_t total, toScore, points, singles, doubles, trebles;
  };
  const std::vector<Case> cases = {
      {"treble on nothing", {}, false, {"T20"}, "20", 3, 0, 0, 0, 0, 1},
      {"single then treble", {}, false, {"20", "T20"}, "20", 4, 1, 20, 1, 0, 1},
      {"single closes without points", {}, false, {"D19", "19"}, "19", 3, 0, 0, 1, 1, 0},
      {"single beyond scores", {}, false, {"D19", "19", "19"}, "19", 4, 1, 19, 2, 1, 0},
      {"bull counts two", {}, false, {"Bull"}, "25", 2, 0, 0, 0, 1, 0},
      {"outer bull counts one", {}, false, {"25"}, "25", 1, 0, 0, 1, 0, 0},
      {"bull beyond third scores 50", {}, false, {"T25", "Bull"}, "25", 5, 2, 50, 0, 1, 1},
      {"miss counted under 0", {}, false, {"MISS", "MISS"}, "0", 2, 0, 0, 2, 0, 0},
      {"others closed: no points", {"T18"}, false, {"T18", "18"}, "18", 4, 1, 0, 1, 0, 1},
      {"alone: marks beyond always score", {}, true, {"T17", "T17"}, "17", 6, 3, 51, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CricketGame game = c.alone ? gameOf({CricketPlayer(CricketPlayer::Args{.name = "Ann"})}) : twoPlayers();
    if (!c.opponentRound.empty()) {
      // Bob has to be the one to throw before his round is entered. With two players, committing
      // it brings the turn back to Ann.
      game = game.copyWith(
          {.currentParticipantId = participantAfter(game->participants, game->currentParticipantId)});
      game = committedRound(game, c.opponentRound);
    }
    game = typed(game, c.darts);
    const auto& score = scoreOf(game, 0);
    const auto& counter = score->typedTargetNumbersStatus.at(c.key);
    EXPECT_EQ(counter->total, c.total);
    // Marks beyond the third are counted even when they earn nothing: once Bob has closed 18,
    // Ann's fourth mark gives toScore 1 but 0 points.
    EXPECT_EQ(counter->totalToScore, c.toScore);
    EXPECT_EQ(counter->score, c.points);
    // Each case scores on one number at most, so the total equals that number's points.
    EXPECT_EQ(score->totalScore, c.points);
    EXPECT_EQ(counter->singles, c.singles);
    EXPECT_EQ(counter->doubles, c.doubles);
    EXPECT_EQ(counter->trebles, c.trebles);

    // Taking every dart back restores the empty round.
    game = c.darts.size() == 1 ? EditCricketTypedDarts().removeLastDart(game) : game;
    // Removing one dart empties the round only in the cases with a single dart. The counter must
    // then be gone from the map, not left there at zero.
    if (c.darts.size() == 1) {
      EXPECT_TRUE(scoreOf(game, 0)->typedTargetNumbersStatus.empty());
      EXPECT_EQ(scoreOf(game, 0)->totalScore, 0);
    }
  }
}

TEST(CricketRoundRules, RemovingADartRestoresCountersExactly) {
  // T20 and D20 make 5 marks, 2 of them beyond the third, for 40 points. The extra 20 makes it 6
  // marks and 60 points, and removing it must lead back to exactly the first state.
  const CricketGame before = typed(twoPlayers(), {"T20", "D20"});
  const CricketGame after = EditCricketTypedDarts().removeLastDart(typed(before, {"20"}));
  EXPECT_EQ(scoreOf(after, 0)->typedTargetNumbersStatus, scoreOf(before, 0)->typedTargetNumbersStatus);
  EXPECT_EQ(scoreOf(after, 0)->totalScore, scoreOf(before, 0)->totalScore);
  const CricketGame full = typed(before, {"20", "T19"});  // a fourth dart is ignored
  EXPECT_EQ(scoreOf(full, 0)->typedTargetNumbersStatus.get("19"), nullptr);
}

TEST(CricketRoundRules, RebuiltCountersEqualDartEntry) {
  // Mixes misses, both bulls and numbers hit again in later rounds. Marks beyond the third give 20
  // on 20, 50 on 25 and 57 on 19, while 15 just closes, so the total is 127.
  const std::vector<std::vector<std::string>> rounds = {
      {"T20", "MISS", "20"}, {"Bull", "25", "D25"}, {"MISS", "MISS", "T19"}, {"T19", "15", "D15"}};
  CricketGame game = gameOf({CricketPlayer(CricketPlayer::Args{.name = "Ann"})});
  for (const auto& round : rounds) game = committedRound(game, round);
  const auto& score = scoreOf(game, 0);
  const auto rebuilt = rebuildTargetCounters(score->scoreLog);
  for (const auto& [key, counter] : score->enteredTargetNumbersStatus)
    EXPECT_EQ(rebuilt.at(key), counter) << key;
  // The rebuilt map can also hold numbers that were never hit. These have no counter from dart
  // entry, so they are compared with zero instead.
  for (const auto& [key, counter] : rebuilt) {
    if (!score->enteredTargetNumbersStatus.contains(key)) {
      EXPECT_EQ(counter, CricketTargetNumber::zero()) << key;
    }
  }
  EXPECT_EQ(cricketPointsOf(rebuilt), score->totalScore);
  // The log holds one entry for each dart, misses included: four rounds of three.
  EXPECT_EQ(score->scoreLog.size(), 12u);
}

TEST(CricketRoundRules, LegSetAndMatchWins) {
  // Only 20 enabled: one treble closes it for a lone participant.
  auto statuses = defaultCricketTargetNumberStatuses();
  for (const auto& [key, status] : defaultCricketTargetNumberStatuses()) {
    statuses.set(key, status.copyWith({.enabled = key == "20"}));
  }
  struct Case {
    WinType winType;
    std::int64_t legs;
    std::int64_t legsToWinSet;
  };
  // Best of 3 and best of 4 both need 2 legs, while first to 3 needs all 3.
  for (const Case c : {Case{WinType::bestOf, 3, 2}, Case{WinType::bestOf, 4, 2}, Case{WinType::firstTo, 3, 3},
                       Case{WinType::firstTo, 1, 1}}) {
    SCOPED_TRACE(c.legs);
    CricketGame game =
        gameOf({CricketPlayer(CricketPlayer::Args{.name = "Ann"})},
               CricketGameSettings(CricketGameSettings::Args{
                   .sets = 1, .legs = c.legs, .winType = c.winType, .targetNumbers = statuses}));
    for (std::int64_t leg = 1; leg <= c.legsToWinSet; ++leg) {
      const auto result = ApplyCricketRound().call(typed(game, {"T20"}));
      EXPECT_TRUE(result.legWon);
      // With a single set, the leg that wins the set also wins the match, and no earlier leg may
      // report either.
      EXPECT_EQ(result.setWon, leg == c.legsToWinSet);
      EXPECT_EQ(result.matchWon, leg == c.legsToWinSet);
      // Next leg: counters emptied as the turn advance does.
      const auto& p = result.game->participants.front().second;
      // Only the counters and the log are replaced. The leg wins on file must carry over, or the
      // count would never reach legsToWinSet.
      game = result.game.copyWith(
          {.participants = result.game->participants.with(
               p.uid(), p.copyWith({.gameScore = p.gameScore().copyWith({.typedTargetNumbersStatus = {},
                                                                         .enteredTargetNumbersStatus = {},
                                                                         .scoreLog = {}})})),
           .settings = result.game->settings.copyWith({.currentLeg = leg + 1})});
    }
  }
  // With every number disabled no leg is ever won.
  for (const auto& [key, status] : defaultCricketTargetNumberStatuses())
    statuses.set(key, status.copyWith({.enabled = false}));
  // With no number enabled, a bare test that all enabled numbers are closed would be true at once,
  // so this case needs its own answer.
  const CricketGame none = gameOf({CricketPlayer(CricketPlayer::Args{.name = "Ann"})},
                                  CricketGameSettings(CricketGameSettings::Args{.targetNumbers = statuses}));
  EXPECT_FALSE(ApplyCricketRound().call(typed(none, {"T20", "T20", "T20"})).legWon);
}

TEST(CricketRoundRules, ClosingRoundWinsWhateverThePoints) {
  auto statuses = defaultCricketTargetNumberStatuses();
  for (const auto& [key, status] : defaultCricketTargetNumberStatuses()) {
    statuses.set(key, status.copyWith({.enabled = key == "20" || key == "19"}));
  }
  CricketGame game = gameOf(
      {CricketPlayer(CricketPlayer::Args{.name = "Ann"}), CricketPlayer(CricketPlayer::Args{.name = "Bob"})},
      CricketGameSettings(CricketGameSettings::Args{.targetNumbers = statuses}));
  game = committedRound(game, {"T20", "T20", "T19"});  // Ann: 60 points
  game = committedRound(game, {"T20", "D19"});         // Bob: no points
  game = committedRound(game, {"MISS"});
  // With his earlier T20 and D19, this 19 gives Bob exactly three marks on each number, so both
  // are closed and no mark lies beyond the third to score.
  const auto won = ApplyCricketRound().call(typed(game, {"19"}));  // Bob closes the last number
  EXPECT_TRUE(won.legWon);
  EXPECT_TRUE(won.matchWon);
  EXPECT_EQ(scoreOf(won.game, 1)->totalScore, 0);
  EXPECT_EQ(legsWonInSet(won.game->participants.back().second, 1), 1);
  EXPECT_EQ(legsWonInSet(won.game->participants.front().second, 1), 0);
}

}  // namespace
}  // namespace qv
