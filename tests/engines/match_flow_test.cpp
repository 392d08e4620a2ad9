/*
 * Tests the rules for winning legs, sets and matches, the order of turns and leg starters, and the
 * building of line-ups for a new match or a rematch. Most cases put wins directly into a
 * participant's score and ask the rule functions about the resulting game, with no darts thrown.
 * Wins are kept as lists of leg numbers under a set number, plus a list of the sets won, and
 * line-ups are ordered maps from uid to participant.
 */
#include "engines/match/match_flow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "domain/atc_game.h"
#include "domain/cricket_game.h"
#include "engines/match/legs_and_sets.h"
#include "engines/match/match_start.h"
#include "engines/match/participant_lineup.h"
#include "engines/match/win_rules.h"
#include "tests/support/scripted_random.h"

// The match core is shared by every game family; X01 exercises it through its own rules tests, so
// these cases run it on the Cricket and Around-the-clock families.

namespace qv {
namespace {

CricketPlayer cricketPlayer(const std::string& name, LegsAndSetsWins wins = LegsAndSetsWins()) {
  return CricketPlayer(CricketPlayer::Args{
      .name = name, .gameScore = CricketGameScore(CricketGameScore::Args{.legsAndSetsWins = wins})});
}

// The legs are the numbers of the legs won in set 1, not a count, so {3, 5} means two wins. The
// map key is the set number as text.
LegsAndSetsWins legsInSet1(std::vector<std::int64_t> legs, std::vector<std::int64_t> sets = {}) {
  return LegsAndSetsWins(LegsAndSetsWins::Args{.sets = sets, .legs = {{"1", legs}}});
}

AtcPlayer atcPlayer(const std::string& name) { return AtcPlayer(AtcPlayer::Args{.name = name}); }

TEST(WinRulesTest, FirstToIsMetByReachingOrByEqualling) {
  struct Case {
    WinType winType;
    std::int64_t target;
    std::int64_t won;
    FirstToTest firstTo;
    bool met;
  };
  // The equals or reaches choice matters only for firstTo: 4 wins miss a target of 3 under equals
  // but meet it under reaches. For bestOf at least half is enough, so 2 of 4 passes, 2 of 5 does
  // not, and 4 of 5 passes even under equals.
  const Case cases[] = {
      {WinType::firstTo, 3, 3, FirstToTest::equals, true},
      {WinType::firstTo, 3, 4, FirstToTest::equals, false},
      {WinType::firstTo, 3, 4, FirstToTest::reaches, true},
      {WinType::firstTo, 3, 2, FirstToTest::reaches, false},
      {WinType::bestOf, 4, 2, FirstToTest::equals, true},
      {WinType::bestOf, 5, 2, FirstToTest::equals, false},
      {WinType::bestOf, 5, 4, FirstToTest::equals, true},
      {WinType::bestOf, 1, 1, FirstToTest::reaches, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meetsWinTarget(c.winType, c.target, c.won, c.firstTo), c.met)
        << static_cast<int>(c.winType) << " of " << c.target << " at " << c.won;
  }
}

TEST(MatchFlowTest, SetAndMatchTestsTakeTheFamilysRules) {
  // Ann has four legs and one set, Bob two legs and no set; the expectations below all follow from
  // these numbers.
  const CricketPlayer ann = cricketPlayer("Ann", legsInSet1({1, 2, 4, 6}, {1}));
  const CricketPlayer bob = cricketPlayer("Bob", legsInSet1({3, 5}));
  const auto game = [&](WinType winType, std::int64_t legs, std::int64_t sets) {
    return CricketGame(CricketGame::Args{.participants = lineupOf<ICricketParticipant>({ann, bob}),
                                         .settings = CricketGameSettings(CricketGameSettings::Args{
                                             .sets = sets, .legs = legs, .winType = winType})});
  };
  EXPECT_TRUE(isSetWon(game(WinType::bestOf, 5, 1), {.twoLegsDifference = true})) << "4-2 leads by two";
  // Neither player stands at exactly three legs, Ann having four and Bob two, so equals finds no
  // winner while reaches accepts Ann.
  EXPECT_FALSE(isSetWon(game(WinType::firstTo, 3, 1), {.firstTo = FirstToTest::equals}));
  EXPECT_TRUE(isSetWon(game(WinType::firstTo, 3, 1), {.firstTo = FirstToTest::reaches}));
  // Half of four legs is two, which Bob meets exactly and Ann exceeds, so both are listed, in play
  // order.
  EXPECT_EQ(setWinners(game(WinType::bestOf, 4, 1), FirstToTest::equals),
            (std::vector<std::string>{ann->uid, bob->uid}));
  EXPECT_TRUE(isMatchWon(game(WinType::firstTo, 3, 1), FirstToTest::equals));
  // One set out of a best of three is less than half, so the match goes on.
  EXPECT_FALSE(isMatchWon(game(WinType::bestOf, 3, 3), FirstToTest::equals));
  EXPECT_EQ(mostSetsWinner(game(WinType::firstTo, 3, 1))->uid(), ann->uid);

  const auto bobWithSet = cricketPlayer("Bob", legsInSet1({3, 5}, {1}));
  const CricketGame tied(
      CricketGame::Args{.participants = lineupOf<ICricketParticipant>({bob, bobWithSet, ann})});
  // Bob without a set stands first but is passed over. The other two have one set each, and the
  // earlier of them wins the tie.
  EXPECT_EQ(mostSetsWinner(tied)->uid(), bobWithSet->uid) << "the first in play order among the most sets";
}

TEST(MatchFlowTest, TurnsAndStartersWrapInPlayOrder) {
  const AtcPlayer a = atcPlayer("A");
  const AtcPlayer b = atcPlayer("B");
  const AtcPlayer c = atcPlayer("C");
  auto participants = lineupOf<IAtcParticipant>({a, b, c});
  EXPECT_EQ(participantAfter(participants, c->uid), a->uid);
  // An id that is not in the line-up has position -1, and the participant after it is the first
  // one.
  EXPECT_EQ(participantAfter(participants, std::string("gone")), a->uid);
  EXPECT_EQ(participantBefore(participants, a->uid), c->uid);
  EXPECT_EQ(participantPosition(participants, c->uid), 2);
  EXPECT_EQ(participantPosition(participants, std::string("gone")), -1);
  EXPECT_EQ(nextLegStarter(participants), a->uid) << "nobody started: the first one starts";
  // Storing under C's own uid replaces C instead of adding a fourth participant. As C is last, the
  // next starter wraps round to A.
  participants.set(c->uid, IAtcParticipant(c.copyWith({.startedFirst = true})));
  EXPECT_EQ(legStarter(participants), c->uid);
  EXPECT_EQ(nextLegStarter(participants), a->uid);
  // An empty line-up gives an empty id, so a caller has to be ready for no starter.
  EXPECT_TRUE(nextLegStarter(ParticipantMap<IAtcParticipant>()).empty());
}

TEST(MatchFlowTest, WinsAreRecordedAndTakenBackPerSetAndLeg) {
  // The arguments are set, leg and whether the leg was won. A lost leg records no number but still
  // creates the set's entry.
  LegsAndSetsWins wins = withLegResult(LegsAndSetsWins(), 2, 1, false);
  EXPECT_EQ(*wins->legs.get("2"), std::vector<std::int64_t>{}) << "a set's first leg opens its entry";
  wins = withSetWon(withLegResult(wins, 2, 3, true), 2);
  EXPECT_TRUE(hasWonLeg(wins, 2, 3));
  EXPECT_EQ(legsWonIn(wins, 2), 1);
  // Leg 3 was the only win in set 2, so its entry disappears instead of staying as an empty list.
  // The last argument being true takes the set win back as well.
  const LegsAndSetsWins back = withoutLegWin(wins, 2, 3, true);
  EXPECT_FALSE(back->legs.contains("2"));
  EXPECT_TRUE(back->sets.empty());

  struct Case {
    bool legWon, setWon, matchWon;
    LegAndSet after;
  };
  // All cases start from set 2, leg 3. A won leg moves to leg 4, a won set to set 3 with leg 1,
  // and a won match goes back to set 1, leg 1, overriding the other two.
  const Case cases[] = {{false, false, false, {2, 3}},
                        {true, false, false, {2, 4}},
                        {true, true, false, {3, 1}},
                        {true, true, true, {1, 1}}};
  for (const Case& c : cases) {
    const LegAndSet after = legAndSetAfter({.set = 2, .leg = 3}, c.legWon, c.setWon, c.matchWon);
    EXPECT_EQ(after.set, c.after.set);
    EXPECT_EQ(after.leg, c.after.leg);
  }
}

TEST(ParticipantLineupTest, ChoicesJoinUnderTheFamilysLimitWithOneBot) {
  const Player kept(Player::Args{.name = "Kept", .id = 7});
  const Team emptyTeam(Team::Args{.name = "Nobody"});
  const Team pair(Team::Args{
      .name = "Pair", .players = {Player(Player::Args{.name = "P1"}), Player(Player::Args{.name = "P2"})}});
  const AtcBot firstBot = AtcBot(AtcBot::Args{.level = 3});
  const AtcBot secondBot = AtcBot(AtcBot::Args{.level = 9});
  // Choices mix plain players and teams, which must be converted, with participants already of
  // this family. Two bots are included to show that only one can stay.
  std::vector<ParticipantChoice<IAtcParticipant>> choices = {
      kept, IAtcParticipant(firstBot), pair, IAtcParticipant(atcPlayer("D")), IAtcParticipant(secondBot)};

  const auto open = withParticipantsAdded(ParticipantMap<IAtcParticipant>(), choices, std::nullopt);
  ASSERT_EQ(open.size(), 4u) << "the second bot replaced the first";
  // The later bot takes a place at the end instead of inheriting the earlier bot's second
  // position.
  EXPECT_EQ(open.back().first, secondBot->uid);
  EXPECT_EQ(open.at(kept->uid).player()->data().id, 7);
  const AtcTeam& team = *open.at(pair->uid).team();
  EXPECT_EQ(team->currentPlayerId, team->players.front()->uid);

  // The limit of 2 is reached by Kept and the first bot. The second bot is then dropped like the
  // others and does not replace the first.
  const auto capped = withParticipantsAdded(ParticipantMap<IAtcParticipant>(), choices, 2);
  EXPECT_EQ(capped.keys(), (std::vector<std::string>{kept->uid, firstBot->uid}))
      << "a full line-up drops the rest";
  // A team needs a first member to be its current player, so one without players is refused with
  // an exception.
  EXPECT_THROW(withParticipantsAdded(open, {emptyTeam}, std::nullopt), std::invalid_argument);
}

TEST(ParticipantLineupTest, RematchNewcomersAndTheMatchStartReset) {
  const CricketBot bot(CricketBot::Args{
      .level = 5, .id = 3, .startedFirst = true, .name = "Bot", .color = kParticipantColors[4]});
  testing::ZeroRandom zero;
  // While this object lives, default random draws come from the zero source, which makes the fresh
  // colour predictable as the first in the palette. The source is declared before it and so
  // outlives it.
  ScopedDefaultRandom useZero(zero);
  const ICricketParticipant kept = newcomer(ICricketParticipant(bot), NewcomerColor::kept);
  const ICricketParticipant fresh = newcomer(ICricketParticipant(bot), NewcomerColor::fresh);
  // A newcomer loses its stored id and its starter mark but keeps uid and level, so it is still
  // recognisable as the same bot.
  EXPECT_EQ(kept.id(), 0);
  EXPECT_FALSE(kept.startedFirst());
  EXPECT_EQ((*kept.bot())->level, 5);
  EXPECT_EQ(kept.uid(), bot->uid);
  EXPECT_EQ(kept.color(), kParticipantColors[4]);
  EXPECT_EQ(fresh.color(), kParticipantColors[0]);

  // P2 carries the starter mark on purpose: the reset has to move it to the first member.
  const AtcTeam team(AtcTeam::Args{
      .name = "Pair", .players = {atcPlayer("P1"), atcPlayer("P2").copyWith({.startedFirst = true})}});
  const auto makeScore = [] { return AtcGameScore(AtcGameScore::Args{.currentTarget = 1}); };
  const auto reset =
      lineupResetForMatch(lineupOf<IAtcParticipant>({atcPlayer("Solo"), team}), makeScore, makeScore);
  EXPECT_TRUE(reset.front().second.startedFirst());
  const AtcTeam& resetTeam = *reset.back().second.team();
  // Starter marks work on two levels. Among participants Solo starts, so the team does not, yet
  // inside the team its first member is marked and is the current player.
  EXPECT_FALSE(resetTeam->startedFirst);
  EXPECT_EQ(resetTeam->currentPlayerId, resetTeam->players[0]->uid);
  EXPECT_TRUE(resetTeam->players[0]->startedFirst);
  EXPECT_FALSE(resetTeam->players[1]->startedFirst);

  const AtcGame rematch = rematchGame<AtcGame>(reset, AtcGameSettings());
  EXPECT_EQ(rematch->status, GameStatus::onGoing);
  // The game takes its first thrower from the front of the line-up, which agrees with the starter
  // mark only because the reset placed it there too.
  EXPECT_EQ(rematch->currentParticipantId, reset.front().first);
  EXPECT_EQ(rematch->viewParticipantId, reset.front().first);
}

}  // namespace
}  // namespace qv
