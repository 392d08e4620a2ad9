/*
 * Plays Cricket rounds through the engine in the order a turn needs: darts are typed in, the round
 * is applied, and the turn advances on the leg, set and match flags that applying returned. A step
 * hands back a new game and leaves its input as it was, so a test can keep an earlier state and
 * undo from it later. The cases cover a whole match of sets and legs, undo across a bot's round
 * with its replay, and a team whose members keep separate counters.
 */
#include "engines/cricket/cricket_turn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/value/random_source.h"
#include "engines/bot/play_cricket_bot_round.h"
#include "engines/cricket/cricket_round_rules.h"
#include "engines/match/match_flow.h"
#include "engines/match/participant_lineup.h"

namespace qv {
namespace {

// The first participant is both the leg starter and the one on turn, so the line-up must not be
// empty. The vector is taken by value, which leaves the caller's participants unmarked.
CricketGame startedGame(std::vector<ICricketParticipant> lineup,
                        CricketGameSettings settings = CricketGameSettings()) {
  lineup.front() = lineup.front().copyWith({.startedFirst = true});
  auto participants = lineupOf<ICricketParticipant>(lineup);
  return CricketGame(CricketGame::Args{.currentParticipantId = participants.front().first,
                                       .status = GameStatus::onGoing,
                                       .participants = participants,
                                       .settings = settings});
}

// Darts go in one at a time because the counters are built up by dart entry. The flags must come
// from the same applied result as the game, since advancing relies on them to move leg and set.
CricketGame played(CricketGame game, const std::vector<std::string>& darts) {
  for (const auto& text : darts) game = EditCricketTypedDarts().addDart(game, cricketDartOf(text));
  const auto result = ApplyCricketRound().call(game);
  return AdvanceCricketTurn().call(result.game, result.legWon, result.setWon, result.matchWon);
}

// Position is the play order counted from 0 and must be below the number of participants. The
// reference points into the game's own map, so the game has to outlive it.
const ICricketParticipant& at(const CricketGame& game, std::size_t position) {
  auto it = game->participants.begin();
  std::advance(it, position);
  return it->second;
}

TEST(CricketTurn, MatchFirstToTwoSetsOfThreeLegs) {
  auto statuses = defaultCricketTargetNumberStatuses();
  // With only 20 enabled, a single treble is enough to open or close the whole board, which keeps
  // legs to a few darts.
  for (const auto& [key, status] : defaultCricketTargetNumberStatuses()) {
    statuses.set(key, status.copyWith({.enabled = key == "20"}));
  }
  CricketGame game = startedGame(
      {CricketPlayer(CricketPlayer::Args{.name = "Ann"}), CricketPlayer(CricketPlayer::Args{.name = "Bob"})},
      CricketGameSettings(CricketGameSettings::Args{
          .sets = 2, .legs = 3, .winType = WinType::firstTo, .targetNumbers = statuses}));
  const std::string ann = at(game, 0).uid();
  // The cap of 200 ends the loop if the match gets stuck, and the status check after it then fails
  // instead of the test hanging.
  int rounds = 0;
  // The leg starter opens 20; the other closes it, so the starter never wins a leg.
  while (game->status != GameStatus::finished && rounds < 200) {
    const bool annToThrow = game->currentParticipantId == ann;
    const bool annStarted = at(game, 0).startedFirst();
    // The two flags agree exactly when the thrower started this leg: Ann throwing in her own leg,
    // or Bob throwing in his.
    game = played(game, annToThrow == annStarted ? std::vector<std::string>{"T20", "20"}
                                                 : std::vector<std::string>{"T20"});
    ++rounds;
  }
  ASSERT_EQ(game->status, GameStatus::finished);
  ASSERT_TRUE(game->winner.has_value());
  const auto& winner = *game->winner;
  EXPECT_EQ(setsWon(winner), 2);
  // Winning the match puts set and leg back to 1 rather than leaving them at the last ones played.
  EXPECT_EQ(game->settings->currentSet, 1);
  EXPECT_EQ(game->settings->currentLeg, 1);
  EXPECT_EQ(winner.gameStatistics()->matchStats->matchesWon, 1);
  std::int64_t legsOfWinner = 0;
  std::int64_t setsPlayed = 0;
  for (const auto& [set, legs] : legsAndSetsWinsOf(winner)->legs)
    legsOfWinner += static_cast<std::int64_t>(legs.size());
  EXPECT_EQ(winner.gameStatistics()->matchStats->legsWon, legsOfWinner);
  EXPECT_EQ(winner.gameStatistics()->matchStats->setsWon, 2);
  for (const auto& [uid, p] : game->participants) {
    EXPECT_TRUE(p.gameScore()->scoreLog.empty());
    setsPlayed += setsWon(p);
  }
  // A set has one winner, so the sets won by both players add up to the sets played, and the log
  // holds one entry for each of those.
  EXPECT_EQ(static_cast<std::int64_t>(winner.gameScore()->legsAndSetsLogs.size()), setsPlayed);
}

TEST(CricketTurn, UndoOverABotRoundReplaysItAndRestoresCounters) {
  SeededRandom random(3);
  const PlayCricketBotRound play{CricketDartThrower(random)};
  CricketGame game =
      startedGame({CricketPlayer(CricketPlayer::Args{.name = "Ann"}), CricketBot::withLevel(20)});
  game = played(game, {"T20", "MISS", "D19"});
  const CricketGame beforeAnn = game;  // bot's turn
  const auto botRound = play.call(at(game, 1), game, {});
  game = played(game, botRound.darts);
  const CricketGame afterBot = game;
  game = played(game, {"20", "Bull"});
  // After the bot and Ann have both thrown again the turn is back with the bot. The undo below
  // starts from the earlier afterBot state, not from this one.
  ASSERT_EQ(game->currentParticipantId, at(game, 1).uid());

  // After the bot's round the undo takes back the bot's round and Ann's before it.
  const auto undone = UndoCricketRound().call(afterBot, {});
  EXPECT_EQ(undone.game->currentParticipantId, at(game, 0).uid());
  EXPECT_EQ(undone.botPlans.at(at(game, 1).uid()).size(), 1u);
  const auto replay = play.call(at(undone.game, 1), undone.game, undone.botPlans);
  // The second call receives the plans from the undo, so the bot repeats its stored darts instead
  // of throwing a new round.
  EXPECT_EQ(replay.darts, botRound.darts);

  // Counters rebuilt by the undo equal dart entry's.
  const auto& restored = at(undone.game, 0).gameScore();
  const auto& entered = at(beforeAnn, 0).gameScore();
  EXPECT_TRUE(restored->scoreLog.empty());
  // Ann's only round was taken back, so any counter still listed for her must stand at zero.
  for (const auto& [key, counter] : restored->enteredTargetNumbersStatus)
    EXPECT_EQ(counter, CricketTargetNumber::zero()) << key;
  const auto again = UndoCricketRound().call(beforeAnn, {});
  for (const auto& [key, counter] : entered->enteredTargetNumbersStatus) {
    // Recounting from the score log must give what typing the darts gave, because undo depends on
    // that recount.
    EXPECT_EQ(rebuildTargetCounters(entered->scoreLog).at(key), counter) << key;
  }
  EXPECT_EQ(at(again.game, 0).gameScore()->totalScore, 0);
}

TEST(CricketTurn, TeamMembersKeepTheirOwnDartsAndRotate) {
  const CricketPlayer a(CricketPlayer::Args{.startedFirst = true, .name = "A"});
  const CricketPlayer b(CricketPlayer::Args{.name = "B"});
  const CricketTeam team(
      CricketTeam::Args{.name = "AB", .currentPlayerId = a->uid, .players = std::vector{a, b}});
  CricketGame game = startedGame({team, CricketPlayer(CricketPlayer::Args{.name = "Cy"})});
  game = played(game, {"T20", "20"});  // A
  game = played(game, {"MISS"});       // Cy
  game = played(game, {"T19"});        // B
  const CricketTeam& after = *at(game, 0).team();
  EXPECT_EQ(after->currentPlayerId, a->uid);
  const auto& memberA = after->players[0]->gameScore;
  const auto& memberB = after->players[1]->gameScore;
  // T20 is three marks and the single 20 a fourth. Three open the number and the one left over
  // scores, hence 20 points for A.
  EXPECT_EQ(memberA->enteredTargetNumbersStatus.at("20")->total, 4);
  EXPECT_EQ(memberA->totalScore, 20);
  EXPECT_EQ(memberB->enteredTargetNumbersStatus.at("19")->total, 3);
  // B threw only at 19, so B has no entry for 20 at all; a teammate's marks are not copied across.
  EXPECT_EQ(memberB->enteredTargetNumbersStatus.get("20"), nullptr);
  EXPECT_EQ(after->players[0]->gameStatistics->matchStats->singlesDoublesTreblesTotal->total, 4);

  // Undo of the team's round rebuilds each member from its own darts, as dart entry built them.
  const auto undone = UndoCricketRound().call(game.copyWith({.currentParticipantId = at(game, 1).uid()}), {});
  const CricketTeam& back = *at(undone.game, 0).team();
  EXPECT_EQ(back->players[0]->gameScore->enteredTargetNumbersStatus.at("20"),
            memberA->enteredTargetNumbersStatus.at("20"));
  EXPECT_EQ(back->players[1]->gameScore->enteredTargetNumbersStatus.at("19")->total, 0);
  EXPECT_EQ(back->players[0]->gameScore->totalScore, 20);
}

}  // namespace
}  // namespace qv
