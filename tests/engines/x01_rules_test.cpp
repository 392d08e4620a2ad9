/*
 * Checks the rules of an X01 match by passing game values through free functions and small
 * callable objects and comparing what comes back. One group of tests looks at the entry of a
 * visit: which typed or checked scores may be submitted, and how the entry is edited. Another
 * plays legs and whole matches through playX01Visit, whose result carries both the next game and
 * what the visit decided. The last group takes visits back and compares the game with a
 * description made before the throw. Calls hand back a new game, so a step has to carry that
 * result on to the next one.
 */
#include <gtest/gtest.h>

#include "engines/x01/edit_x01_typed_score.h"
#include "engines/x01/undo_x01_visit.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::describeX01Game;
using testing::playX01Visit;
using testing::startX01Match;
using testing::x01Player;
using testing::x01Team;

// Straight-in and double-out unless a test says otherwise. Settings not named here keep the
// defaults of Args, and tests about sets, legs or the win type build their settings themselves.
X01GameSettings settingsOf(std::int64_t points, bool doubleIn = false, bool doubleOut = true) {
  return X01GameSettings(
      X01GameSettings::Args{.doubleIn = doubleIn, .doubleOut = doubleOut, .points = points});
}

// Asks two separate questions of one entry: whether the submit key takes it, and whether the
// double-in rule objects. The answers can differ. With double-in at 501, a typed 1 may be
// submitted and is still refused by the rule, while 159 fails both.
TEST(X01EntryTests, SubmitCheckAndDoubleIn) {
  struct Case {
    std::int64_t points;
    bool doubleIn;
    bool doubleOut;
    std::int64_t remaining;
    std::int64_t typed;
    // Scores already set aside with the check key. When this is empty the visit is entered as the
    // single typed total.
    std::vector<std::int64_t> checked;
    bool canSubmit;
    // Empty when the double-in rule has no objection, otherwise the total it refuses.
    std::optional<std::int64_t> doubleInRefused;
  };
  // Three darts score at most 180, and the next total below is 60 + 60 + 57 = 177, so 179 cannot
  // be thrown. With double-out, 168 has no finish: two T20 leave 48, which is no double, and a
  // bull would need 118 from two darts. With double-in, 159 would need 39 before two T20, again no
  // double, or 109 from two darts after a bull. A remaining score of 441 means 60 of the 501 are
  // already scored, so the player is in.
  const std::vector<Case> cases = {
      {501, false, true, 501, 180, {}, true, {}},
      {501, false, true, 501, 170, {}, true, {}},
      {501, false, true, 501, 171, {}, true, {}},  // three darts score it, so it can be entered
      {501, false, true, 501, 174, {}, true, {}},
      {501, false, true, 501, 177, {}, true, {}},
      {501, false, true, 501, 162, {}, true, {}},
      {501, false, true, 501, 179, {}, false, {}},  // no three darts make these
      {501, false, true, 501, 172, {}, false, {}},
      {501, false, true, 501, 163, {}, false, {}},
      {501, false, true, 501, 181, {}, false, {}},
      {501, false, true, 501, 0, {}, true, {}},
      {501, false, true, 2, 1, {}, false, {}},  // would leave 1
      {501, false, true, 2, 2, {}, true, {}},
      {501, false, false, 60, 59, {}, true, {}},
      {501, false, true, 40, 41, {}, false, {}},  // above the remaining score
      {501, false, true, 50, 50, {}, true, {}},   // a bull finish
      {501, false, true, 170, 170, {}, true, {}},
      {501, false, true, 168, 168, {}, false, {}},  // no double finish from 168
      {501, false, false, 168, 168, {}, true, {}},
      {501, false, true, 180, 180, {}, false, {}},
      {501, false, false, 180, 180, {}, true, {}},
      {501, false, true, 200, 162, {}, true, {}},
      {501, false, true, 501, 20, {60, 60}, false, {}},  // typed and checked are never mixed
      {501, false, true, 501, 0, {60, 60}, true, {}},
      {501, false, true, 90, 0, {60, 40}, false, {}},
      {501, false, true, 501, 0, {60, 57, 54}, true, {}},
      {501, true, true, 501, 1, {}, true, 1},  // passes the key, refused with a notice
      {501, true, true, 501, 0, {}, true, {}},
      {501, true, true, 501, 3, {}, true, {}},
      {501, true, true, 501, 170, {}, true, {}},
      {501, true, true, 501, 159, {}, false, 159},  // no visit that begins with a double makes these
      {501, true, true, 501, 171, {}, false, 171},
      {501, true, true, 441, 1, {}, true, {}},  // scored already: the rule no longer applies
      {501, true, true, 441, 171, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.remaining) + " typed " + std::to_string(c.typed));
    const X01Game game = testing::x01GameWithEntry(settingsOf(c.points, c.doubleIn, c.doubleOut), c.remaining,
                                                   c.typed, c.checked);
    EXPECT_EQ(canSubmitX01TypedVisit(game), c.canSubmit);
    EXPECT_EQ(x01DoubleInRefusedTotal(game), c.doubleInRefused);
  }
  // A total of 60 from 501 would be fine as a typed visit. Switching the input to single darts is
  // what turns off both the submit and the check key here.
  const auto darts = settingsOf(501).copyWith({.scoreInputType = X01ScoreInputType::darts});
  EXPECT_FALSE(canSubmitX01TypedVisit(testing::x01GameWithEntry(darts, 501, 60, {})));
  EXPECT_FALSE(canCheckX01Score(testing::x01GameWithEntry(darts, 501, 60, {})));
}

// The check key adds the typed number to the scores already checked in this visit. 45 after 60 and
// 60 makes 165 and is taken, while 20 after 100 and 90 would make 210, more than three darts can
// score. After three checked scores with nothing typed the key is off, and a number that three
// darts cannot make, such as 179, is refused even as the first.
TEST(X01EntryTests, CheckKey) {
  const std::vector<std::tuple<std::int64_t, std::vector<std::int64_t>, bool>> cases = {
      {60, {}, true},           {171, {}, true},        {179, {}, false},     {181, {}, false},
      {0, {60, 60, 60}, false}, {20, {100, 90}, false}, {45, {60, 60}, true},
  };
  for (const auto& [typed, checked, enabled] : cases) {
    EXPECT_EQ(canCheckX01Score(testing::x01GameWithEntry(settingsOf(501), 501, typed, checked)), enabled)
        << typed;
  }
}

// Runs one entry through the three ways of editing it: the typed number, the checked scores and
// the score per dart. The same game value is threaded through, so the steps depend on their order.
TEST(X01EntryTests, EditingTheEntry) {
  const X01GameSettings settings = settingsOf(501);
  X01Game game = startX01Match(settings, {x01Player("A"), x01Player("B")});
  const EditX01TypedScore typed;
  const EditX01CheckedScores checked;
  // Reads the entry of the participant to throw as a pair of typed number and checked scores. A
  // log that does not exist yet reads as an empty one, so the comparisons need not tell the two
  // apart.
  auto entry = [](const X01Game& g) {
    const X01GameScore s = std::get<X01GameScore>(currentX01Participant(g)->gameScore());
    return std::make_pair(s->typedScore->number, s->checkedScoresLog.value_or(std::vector<std::int64_t>{}));
  };
  game = typed.call({.game = game, .action = TypedScoreAction::set, .number = 140});
  // Removing takes off the last digit: 140 becomes 14, then 1, then 0. One more removal at 0 stays
  // at 0.
  for (std::int64_t expected : {14, 1, 0, 0}) {
    game = typed.call({.game = game, .action = TypedScoreAction::removeLast});
    EXPECT_EQ(entry(game).first, expected);
  }
  game = typed.call({.game = game, .action = TypedScoreAction::set, .number = 45});
  // Checking moves the typed 45 into the checked scores and puts the typed number back to 0.
  // Removing the last checked score empties the list again.
  game = checked.call({.game = game, .action = CheckScoreAction::check});
  EXPECT_EQ(entry(game), std::make_pair(std::int64_t{0}, std::vector<std::int64_t>{45}));
  game = checked.call({.game = game, .action = CheckScoreAction::removeLast});
  EXPECT_TRUE(entry(game).second.empty());

  // Four darts are offered to a visit that holds three: 60 + 57 + 3 = 120 is kept and the 20 has
  // no place to go.
  for (std::int64_t points : {60, 57, 3, 20}) {
    game = typed.call({.game = game,
                       .action = TypedScoreAction::setPerDart,
                       .dart = X01Score(X01Score::Args{.number = points})});
  }
  // The value() call throws if no dart was entered, so this is for use after the first setPerDart.
  auto perDart = [](const X01Game& g) {
    return std::get<X01GameScore>(currentX01Participant(g)->gameScore())->typedScorePerDart.value();
  };
  EXPECT_EQ(perDart(game).total(), 120);  // the fourth dart is ignored
  // The last dart entered goes first: without the 3 the total is 117, and the third place is empty
  // rather than a dart worth 0.
  game = typed.call({.game = game, .action = TypedScoreAction::removeLastPerDart});
  EXPECT_EQ(perDart(game).total(), 117);
  EXPECT_FALSE(perDart(game)->dart3);

  // When the current participant id matches nobody in the game, the edit has no entry to work on
  // and hands back an equal game.
  const X01Game orphan = game.copyWith({.currentParticipantId = std::string("nobody")});
  EXPECT_EQ(typed.call({.game = orphan, .action = TypedScoreAction::set, .number = 5}), orphan);
}

// Plays the leg winners given as participant indexes: the winner throws `points` (after the other
// throws a bust when it is not the winner's turn). Records who opened each leg.
struct LegDriver {
  X01Game game;
  // Participant ids in line-up order, which turn the winner indexes into ids. Fill this from the
  // started game before the first winLeg.
  std::vector<std::string> uids;
  std::vector<std::string> openers;
  // Tells whether the most recent leg ended the match.
  bool matchWon = false;
  int legsPlayedAfterMatch = 0;

  // Plays one leg to its end. The others throw 0 until it is the winner's turn, so the winner
  // still has the full starting score and takes it in a single visit. That needs a starting score
  // that can be finished in three darts, such as 101 with T17 and the bull. The index has to
  // belong to a participant, or the wait for the turn would not end.
  void winLeg(std::size_t winner) {
    if (matchWon) ++legsPlayedAfterMatch;
    // Noted before any throw of this leg, while the current participant is still the one who opens
    // it.
    openers.push_back(game->currentParticipantId);
    while (game->currentParticipantId != uids[winner]) game = playX01Visit(game, 0).game;
    const auto turn = playX01Visit(game, game->settings->points);
    EXPECT_TRUE(turn.applied.legWon);
    matchWon = turn.applied.matchWon;
    game = turn.game;
  }
};

// Plays each listed sequence of leg winners and expects the match to end exactly with the last
// one. The leg lists show how many legs are needed: best of 5 ends at three, best of 4 at two. Two
// legs clear goes on from 3-3 through 4-3 to 5-3. In the last case the sets run 2-0, 1-3 and 2-0,
// so the match ends at 2-1 in sets, a lead of just one.
TEST(X01MatchTests, LegsAndSetsDecideTheMatch) {
  struct Case {
    std::string name;
    WinType winType;
    std::int64_t sets;
    std::int64_t legs;
    bool twoLegs;
    std::vector<std::size_t> legWinners;
    // Index into the line-up, like the entries of legWinners.
    std::size_t matchWinner;
    std::vector<std::int64_t> setsWon;  // per participant at the end
  };
  const std::vector<Case> cases = {
      {"first to 3 legs", WinType::firstTo, 1, 3, false, {0, 1, 0, 0}, 0, {1, 0}},
      {"best of 5 legs", WinType::bestOf, 1, 5, false, {0, 1, 0, 1, 1}, 1, {0, 1}},
      {"best of 4 legs", WinType::bestOf, 1, 4, false, {1, 1}, 1, {0, 1}},
      {"best of 5, two legs clear", WinType::bestOf, 1, 5, true, {0, 1, 0, 1, 0, 1, 0, 0}, 0, {1, 0}},
      {"first to 2 sets of 3", WinType::firstTo, 2, 3, false, {0, 0, 0, 1, 1, 1, 0, 1, 0, 0}, 0, {2, 1}},
      {"best of 3 sets of 3", WinType::bestOf, 3, 3, false, {0, 0, 1, 1, 1, 0, 0}, 0, {2, 1}},
      // two clear legs decide each set, never the match
      {"first to 2 sets, two legs", WinType::firstTo, 2, 2, true, {0, 0, 0, 1, 1, 1, 0, 0}, 0, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto settings = X01GameSettings(X01GameSettings::Args{
        .sets = c.sets, .legs = c.legs, .winType = c.winType, .twoLegsDifference = c.twoLegs, .points = 101});
    LegDriver driver{.game = startX01Match(settings, {x01Player("A"), x01Player("B")})};
    driver.uids = driver.game->participants.keys();
    for (std::size_t i = 0; i < c.legWinners.size(); ++i) {
      // Fails if the match ended too early. Together with the check after the loop this pins the
      // deciding leg to the last entry of the list.
      ASSERT_FALSE(driver.matchWon) << "match over before leg " << i + 1;
      driver.winLeg(c.legWinners[i]);
    }
    EXPECT_TRUE(driver.matchWon);
    ASSERT_TRUE(driver.game->winner);
    EXPECT_EQ(driver.game->winner->uid(), driver.uids[c.matchWinner]);
    for (std::size_t p = 0; p < 2; ++p) {
      const X01GameScore score =
          std::get<X01GameScore>(driver.game->participants.at(driver.uids[p]).gameScore());
      // The score keeps one entry per set won, so the size is the count. A match of a single set
      // records that set too, hence {1, 0} for the plain leg matches.
      EXPECT_EQ(static_cast<std::int64_t>(score->legsAndSetsWins->sets.size()), c.setsWon[p]);
    }
    // The opener moves on with every leg, across set boundaries too.
    for (std::size_t i = 0; i < driver.openers.size(); ++i)
      EXPECT_EQ(driver.openers[i], driver.uids[i % 2]) << i;
    // Both counters read 1 once the match is won, however many sets and legs were played.
    EXPECT_EQ(driver.game->settings->currentSet, 1);
    EXPECT_EQ(driver.game->settings->currentLeg, 1);
  }
}

// Plays one leg through the entry and the visit together. A goes 501, 321, 150, stays on 150 with
// a bust entered as 0, then finishes. B goes 401, 261, 100. A refused step leaves the turn where
// it is, so the next row belongs to the same thrower.
TEST(X01MatchTests, A501LegWithBustsAndFinishes) {
  X01Game game = startX01Match(settingsOf(501), {x01Player("A"), x01Player("B")});
  const auto uids = game->participants.keys();
  struct Step {
    std::int64_t typed;
    bool accepted;
    // Rows that are refused carry a 0 here, which is not read.
    std::int64_t remainingAfter;  // of the thrower
  };
  // A: 180, 171, bust, 150 (T20 T18 D18); B: 100, 140, 161 after a refused 179.
  const std::vector<Step> steps = {
      {180, true, 321}, {100, true, 401}, {179, false, 0}, {171, true, 150}, {140, true, 261},
      {151, false, 0},  {0, true, 150},   {179, false, 0}, {161, true, 100}, {150, true, 0},
  };
  const EditX01TypedScore typed;
  bool legWon = false;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.typed);
    // Taken before the visit, because afterwards the current participant is the next one.
    const std::string thrower = game->currentParticipantId;
    const X01Game entered = typed.call({.game = game, .action = TypedScoreAction::set, .number = step.typed});
    ASSERT_EQ(canSubmitX01TypedVisit(entered), step.accepted);
    // The entry is cleared and the turn stays. 179 cannot be thrown, and 151 is more than the 150
    // A has left.
    if (!step.accepted) {
      game = typed.call({.game = entered, .action = TypedScoreAction::clear});
      continue;
    }
    const auto turn = playX01Visit(entered, step.typed);
    legWon = turn.applied.legWon;
    // The winning visit opens the next leg, where the thrower's score no longer shows what was
    // left of the old one.
    if (!legWon) {
      EXPECT_EQ(remainingScoreOf(turn.game->participants.at(thrower)), step.remainingAfter);
    }
    game = turn.game;
  }
  EXPECT_TRUE(legWon);
  // A's log for set 1, leg 1 holds four visits, so the bust counts as a visit as well.
  const X01GameScore a = std::get<X01GameScore>(game->participants.at(uids[0]).gameScore());
  EXPECT_EQ(a->legsAndSetsLogs.at("1").at("1").size(), 4u);
  EXPECT_EQ(game->currentParticipantId, uids[1]);  // B opens leg 2
  EXPECT_EQ(game->settings->currentLeg, 2);
}

// Both limits follow from the score before the visit. From 50 the bull finishes with one dart, so
// up to three darts may have been at a double. 170 and 99 need three, which leaves one dart at the
// double. In these rows the two limits add up to 4. A visit of 0 from 40 still gets limits, and
// 501 cannot be finished in one visit, so both are empty.
TEST(X01MatchTests, FinishLimitsComeFromTheScoreBeforeTheVisit) {
  const std::vector<std::tuple<std::int64_t, std::int64_t, std::optional<int>, std::optional<int>>> cases = {
      {50, 50, 1, 3}, {170, 170, 3, 1}, {40, 0, 1, 3}, {99, 20, 3, 1}, {501, 60, std::nullopt, std::nullopt}};
  for (const auto& [remaining, visit, minDarts, maxAtDouble] : cases) {
    const X01Game game = testing::x01GameWithEntry(settingsOf(501), remaining, 0, {});
    const auto applied = ApplyX01Visit().call({.game = game, .score = testing::x01VisitFor(game, visit)});
    EXPECT_EQ(applied.minDartsToFinish, minDarts) << remaining;
    EXPECT_EQ(applied.maxDartsAtDouble, maxAtDouble) << remaining;
  }
}

// A team throws as one participant, with its members taking turns. M1 scores 60 of 101, M2 takes
// the other 41 and wins leg 1. The member who opens moves on from M1 to M2 for leg 2, so M2 throws
// twice in a row for the team.
TEST(X01MatchTests, TeamsRotateMembersAndShareWins) {
  const X01Player m1 = x01Player("M1"), m2 = x01Player("M2"), m3 = x01Player("M3");
  const X01Player solo = x01Player("S");
  const auto settings = X01GameSettings(X01GameSettings::Args{.legs = 2, .points = 101});
  X01Game game = startX01Match(settings, {x01Team("T", {m1, m2, m3}), solo});
  const std::string team = game->participants.keys()[0];
  auto teamOf = [&](const X01Game& g) { return *g->participants.at(team).team(); };

  std::vector<std::string> throwers;
  // Notes the team member before the visit is played, since the visit moves the team on to its
  // next member.
  auto play = [&](std::int64_t points) {
    if (game->currentParticipantId == team) throwers.push_back(teamOf(game)->currentPlayerId);
    return playX01Visit(game, points);
  };
  game = play(60).game;       // M1
  game = play(0).game;        // S
  const auto won = play(41);  // M2 checks out
  EXPECT_TRUE(won.applied.legWon);
  game = won.game;
  game = play(0).game;    // S opens leg 2
  game = play(100).game;  // M2, the member after the member starter M1
  EXPECT_EQ(throwers, (std::vector<std::string>{m1->uid, m2->uid, m2->uid}));

  const X01Team t = teamOf(game);
  EXPECT_EQ(t->currentPlayerId, m3->uid);
  // Members share what the team wins, including M3, who has not thrown, while the throws
  // themselves stay with the member who made them.
  for (const auto& member : t->players) {
    EXPECT_EQ(member->gameStatistics->matchStats->legsWon, 1) << member->name;
    EXPECT_EQ(member->gameScore->legsAndSetsWins->legs.at("1"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(member->startedFirst, member->uid == m2->uid);  // member starter moved on
  }
  EXPECT_EQ(t->gameStatistics->matchStats->checkout->max, 41.0);
  // Statistics of set 1, leg 1 for one member. The checkout of 41 is found with M2 and not with
  // M1, who has one round.
  const auto memberLeg1 = [&](const X01Player& m) { return m->gameStatistics->legsStats.at("1").at("1"); };
  EXPECT_EQ(memberLeg1(t->players[1])->checkout->max, 41.0);  // the member who threw it
  EXPECT_FALSE(memberLeg1(t->players[0])->checkout->max);
  EXPECT_EQ(memberLeg1(t->players[0])->rounds, 1);
  EXPECT_EQ(t->players[1]->gameScore->scoreLog.size(), 1u);  // and filed as it goes
  EXPECT_EQ(t->players[1]->gameScore->legsAndSetsLogs.at("1").at("2").size(), 1u);
  // The remaining score belongs to the team: M2's 100 from 101 shows as 1 for M1 too, who did not
  // throw in this leg.
  EXPECT_EQ(t->gameScore->remainingScore->number, 1);
  EXPECT_EQ(t->players[0]->gameScore->remainingScore->number, 1);
}

// Taking back a visit restores what it changed, at every point of a match: within legs, across leg
// boundaries and across set boundaries, for players and for teams.
TEST(X01UndoTests, UndoRestoresTheGameBeforeEveryVisit) {
  const auto settings =
      X01GameSettings(X01GameSettings::Args{.sets = 3, .legs = 3, .winType = WinType::bestOf, .points = 301});
  const std::vector<std::vector<IX01Participant>> lineUps = {
      {x01Player("A"), x01Player("B")},
      {x01Team("T", {x01Player("M1"), x01Player("M2")}), x01Player("C"), x01Player("D")},
  };
  // Eleven values share no factor with line-ups of two or three, so the values move around between
  // the participants instead of repeating for the same one.
  const std::vector<std::int64_t> pattern = {100, 60, 141, 26, 0, 45, 140, 81, 100, 180, 20};
  for (const auto& lineUp : lineUps) {
    X01Game game = startX01Match(settings, lineUp);
    int visits = 0;
    int intoPreviousLeg = 0;
    int intoPreviousSet = 0;
    // The cap of 400 visits stops a match that does not come to an end; the status check after the
    // loop then fails.
    for (std::size_t i = 0; !(game->status == GameStatus::finished) && i < 400; ++i) {
      const std::int64_t remaining = remainingScoreOf(*currentX01Participant(game));
      std::int64_t points = pattern[i % pattern.size()];
      // A score above the remainder, or one that would leave 1, is swapped for the exact
      // remainder. With 61 left, a 60 becomes 61 and wins the leg, which keeps the match moving
      // on.
      if (points > remaining || remaining - points == 1) points = remaining;
      const std::string before = describeX01Game(game);
      const auto turn = playX01Visit(game, points);
      // The visit that wins the match is left out here, because a finished game is not taken back.
      // That case is checked after the loop.
      if (!turn.applied.matchWon) {
        // The undo works on the result of the visit and its outcome is only compared. Play goes on
        // from turn.game, so the match advances although its visits are taken back one by one.
        const auto undone = UndoX01Visit().call({.game = turn.game, .botPlans = {}});
        ASSERT_EQ(describeX01Game(undone.game), before) << "visit " << visits;
        // A lower set or leg after the undo means that it went back over a boundary. The set is
        // looked at first, since the leg number starts again within a new set.
        if (undone.game->settings->currentSet < turn.game->settings->currentSet)
          ++intoPreviousSet;
        else if (undone.game->settings->currentLeg < turn.game->settings->currentLeg)
          ++intoPreviousLeg;
        EXPECT_EQ(undone.game->viewParticipantId, game->currentParticipantId);
        EXPECT_FALSE(undone.playBot);
      }
      game = turn.game;
      ++visits;
    }
    ASSERT_EQ(game->status, GameStatus::finished);
    // Lower bounds that prove the match was long enough and that undos did cross leg and set
    // boundaries. Without them a short match would pass without testing either.
    EXPECT_GT(visits, 40);
    EXPECT_GE(intoPreviousLeg, 2);
    EXPECT_GE(intoPreviousSet, 1);
    // A won match has nothing left to take back.
    const auto undone = UndoX01Visit().call({.game = game, .botPlans = {}});
    EXPECT_EQ(describeX01Game(undone.game), describeX01Game(game));
  }
}

// One undo on A's turn goes back over the bot's visit of 45 to A's own visit of 60, so both stand
// at 301 again. The bot's visit is kept as a plan for its next turn.
TEST(X01UndoTests, BotVisitsAreTakenBackIntoItsPlans) {
  X01Game game = startX01Match(settingsOf(301), {x01Player("A"), testing::x01Bot(5)});
  const auto uids = game->participants.keys();
  game = playX01Visit(game, 60).game;
  game = playX01Visit(game, 45).game;
  game = EditX01TypedScore().call({.game = game, .action = TypedScoreAction::set, .number = 60});

  // The plans live outside the game: the caller passes them in and has to keep the ones that come
  // back.
  const auto undone = UndoX01Visit().call({.game = game, .botPlans = {}});
  EXPECT_EQ(undone.game->currentParticipantId, uids[0]);
  EXPECT_EQ(remainingScoreOf(undone.game->participants.at(uids[0])), 301);
  EXPECT_EQ(remainingScoreOf(undone.game->participants.at(uids[1])), 301);
  ASSERT_TRUE(undone.botPlans.get(uids[1]));
  ASSERT_EQ(undone.botPlans.at(uids[1]).size(), 1u);
  EXPECT_EQ(undone.botPlans.at(uids[1]).front()->number, 45);
  EXPECT_FALSE(undone.playBot);
  // The typed entry is not part of what an undo restores.
  EXPECT_EQ(std::get<X01GameScore>(undone.game->participants.at(uids[0]).gameScore())->typedScore->number,
            60);

  // With no visit left, an undo changes neither the game nor the plan that is waiting.
  const auto atStart = UndoX01Visit().call({.game = undone.game, .botPlans = undone.botPlans});
  EXPECT_EQ(describeX01Game(atStart.game), describeX01Game(undone.game));
  EXPECT_EQ(atStart.botPlans.at(uids[1]).size(), 1u);
}

}  // namespace
}  // namespace qv
