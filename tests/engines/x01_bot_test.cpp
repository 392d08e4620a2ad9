/*
 * Drives the X01 computer opponent through single visits and whole legs. Scripted draws fix what
 * each dart does, so score, bust handling and label can be checked exactly. Planned visits show
 * when a stored visit is replayed and when a new one is thrown. Seeded legs then recompute each
 * visit from its label and compare, before feeding it back into the match for the next one.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engines/bot/play_x01_bot_visit.h"
#include "engines/x01/edit_x01_typed_score.h"
#include "tests/support/scripted_random.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::startX01Match;

// Starts a normal match with the bot first, then overwrites only the bot's remaining score, so a
// test can begin near a finish without playing down to it. The participants are copied before the
// change, so the bot reference into the original game stays valid while the new entry is built.
X01Game botGame(std::int64_t points, bool doubleIn, bool doubleOut, std::int64_t remaining, int level = 10) {
  const auto settings =
      X01GameSettings(X01GameSettings::Args{.doubleIn = doubleIn, .doubleOut = doubleOut, .points = points});
  X01Game game = startX01Match(settings, {testing::x01Bot(level), testing::x01Player("A")});
  const IX01Participant& bot = game->participants.front().second;
  const X01GameScore score = std::get<X01GameScore>(bot.gameScore());
  auto participants = game->participants;
  participants.set(bot.uid(),
                   bot.copyWith({.gameScore = AnyX01GameScore(score.copyWith(
                                     {.remainingScore = X01Score(X01Score::Args{.number = remaining})}))}));
  return game.copyWith({.participants = participants});
}

// Turns a label such as "T20, 20, D15" back into three darts by splitting at commas and dropping
// the one space after them. A missing or empty label gives no darts.
std::vector<std::string> dartsOf(const X01Score& visit) {
  std::vector<std::string> darts;
  std::stringstream in(visit->label.value_or(""));
  std::string dart;
  while (std::getline(in, dart, ',')) {
    if (!dart.empty() && dart.front() == ' ') dart.erase(0, 1);
    darts.push_back(dart);
  }
  return darts;
}

// The length check comes first so that an empty text is not indexed. A plain 25 is the outer bull
// and does not count.
bool isDoubleOrBull(const std::string& dart) { return dart == "Bull" || (dart.size() > 1 && dart[0] == 'D'); }

TEST(PlayX01BotVisitTests, ScriptedVisits) {
  struct Case {
    std::string name;
    int level;
    bool doubleIn;
    bool doubleOut;
    std::int64_t remaining;
    std::vector<double> draws;  // a hit draw, or a miss draw followed by where it lands
    std::int64_t number;
    std::int64_t left;
    std::int64_t dartsUsed;
    // Counts darts thrown at a double to finish, whether they hit or not. The double that opens a
    // double-in leg is left out, which is why that case expects 0 despite its D20.
    std::int64_t atDouble;
    std::string label;
  };
  // Level 1: treble 0.04, double 0.1, single 0.5; a ring's misses weigh 15 / 2 / 8 / 35 (70 in all).
  // Level 10: double 0.47, treble 0.22, single 0.69; a ring's misses weigh 40 / 4.8 / 7.5 / 19 (71.6).
  const std::vector<Case> cases = {
      {"missed double leaves one", 10, false, true, 2, {0.9, 0.1}, 0, 2, 1, 1, "1"},
      {"a bust costs the whole visit",
       1,
       false,
       true,
       100,
       {0.01, 0.9, 0.1, 0.9, 18.0 / 70},
       0,
       100,
       3,
       2,
       "T20, 20, D15"},
      {"finish on a double", 1, false, true, 100, {0.01, 0.01}, 100, 0, 2, 1, "T20, D20"},
      {"one dart on 60 sets up a double",
       1,
       false,
       true,
       120,
       {0.9, 0.9, 0.01, 0.1},
       80,
       40,
       3,
       0,
       "MISS, T20, 20"},
      {"without double-out any ring finishes", 10, false, false, 17, {0.1}, 17, 0, 1, 0, "17"},
      {"nothing counts before the opening double",
       10,
       true,
       true,
       501,
       {0.9, 0.1, 0.1, 0.1},
       100,
       401,
       3,
       0,
       "20, D20, T20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScriptedRandom random;
    random.script(c.draws);
    const PlayX01BotVisit play(X01DartThrower(DartTextScorer{}, random));
    const X01Game game = botGame(501, c.doubleIn, c.doubleOut, c.remaining, c.level);
    const auto result = play.call({.game = game, .plans = {}});
    ASSERT_TRUE(result.visit);
    const X01Score& visit = *result.visit;
    EXPECT_EQ(visit->number, c.number);
    EXPECT_EQ(visit->remainingScoreNum, c.left);
    // A bust ends the visit at once, so from 2 a single 1 leaves the impossible 1 and only one
    // dart is used.
    EXPECT_EQ(visit->dartsUsed, c.dartsUsed);
    EXPECT_EQ(visit->dartsUsedOnDouble, c.atDouble);
    EXPECT_EQ(visit->label, c.label);
    EXPECT_EQ(result.botName, "Bot");
    // Leftover draws would mean that the bot threw fewer darts, or missed less often, than the
    // script describes.
    EXPECT_TRUE(random.exhausted());
  }
}

TEST(PlayX01BotVisitTests, ReplaysPlannedVisitsWhileTheyFit) {
  SeededRandom random(7);
  const PlayX01BotVisit play(X01DartThrower(DartTextScorer{}, random));
  const X01Game game = botGame(301, false, true, 301);
  const std::string bot = game->participants.front().first;
  // The remaining score is deliberately wrong at 0, to show that a replay works it out again from
  // the current game: 301 - 60 = 241.
  const X01Score planned(
      X01Score::Args{.number = 60, .dartsUsed = 3, .remainingScoreNum = 0, .label = "20, 20, 20"});

  const auto replayed = play.call({.game = game, .plans = {{bot, {planned}}}});
  ASSERT_TRUE(replayed.visit);
  EXPECT_EQ((*replayed.visit)->uid, planned->uid);
  EXPECT_EQ((*replayed.visit)->label, planned->label);
  EXPECT_EQ((*replayed.visit)->remainingScoreNum, 241);
  EXPECT_TRUE(replayed.plans.at(bot).empty());
  // The name is filled in only for a newly thrown visit, so a caller can tell a replay by its
  // absence.
  EXPECT_FALSE(replayed.botName);

  // From 61 the planned 60 would leave 1, which double-out cannot finish, so the plan does not fit
  // and a new visit is thrown.
  const auto thrownAnew = play.call({.game = botGame(301, false, true, 61), .plans = {{bot, {planned}}}});
  ASSERT_TRUE(thrownAnew.visit);
  EXPECT_NE((*thrownAnew.visit)->uid, planned->uid);
  EXPECT_TRUE(thrownAnew.botName);

  const X01Game humanTurn = game.copyWith({.currentParticipantId = game->participants.back().first});
  const auto none = play.call({.game = humanTurn, .plans = {{bot, {planned}}}});
  EXPECT_FALSE(none.visit);
  // On a person's turn nothing is thrown and the plan stays stored for the bot's next turn.
  EXPECT_EQ(none.plans.at(bot).size(), 1u);
}

// Whole legs of a computer opponent: every visit is one a person could enter on the number pad, busts
// score nothing, finishes end on a double or the bull, and double-in opens on a double.
TEST(PlayX01BotVisitTests, SeededLegsKeepTheRules) {
  struct Setting {
    std::int64_t points;
    bool doubleIn;
    bool doubleOut;
  };
  const std::vector<Setting> settings = {
      {501, false, true}, {301, true, true}, {101, false, false}, {170, true, false}};
  const DartTextScorer scorer;
  for (int level : {1, 10, 20}) {
    for (const auto& setting : settings) {
      for (std::uint64_t seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + " points " + std::to_string(setting.points) +
                     " seed " + std::to_string(seed));
        SeededRandom random(seed);
        const PlayX01BotVisit play(X01DartThrower(DartTextScorer{}, random));
        X01Game game = botGame(setting.points, setting.doubleIn, setting.doubleOut, setting.points, level);
        // Player A is removed so that the turn comes straight back to the bot after each visit.
        // The lambda still reads the old game, because the assignment happens last.
        game = game.copyWith({.participants = [&] {
          OrderedMap<std::string, IX01Participant> solo;
          solo.set(game->participants.front().first, game->participants.front().second);
          return solo;
        }()});
        // Remembers between visits whether the leg has been opened; without double-in it is open
        // from the start.
        bool opened = !setting.doubleIn;
        int visits = 0;
        for (bool legWon = false; !legWon; ++visits) {
          // Stops a leg that makes no progress from looping for ever.
          ASSERT_LT(visits, 400);
          const std::int64_t before = remainingScoreOf(*currentX01Participant(game));
          const auto result = play.call({.game = game, .plans = {}});
          ASSERT_TRUE(result.visit);
          const X01Score& visit = *result.visit;
          const auto darts = dartsOf(visit);
          ASSERT_EQ(static_cast<std::int64_t>(darts.size()), visit->dartsUsed);
          ASSERT_LE(visit->dartsUsedOnDouble.value_or(0), visit->dartsUsed);
          // This holds for a bust as well, where the number is 0 and the score stays where it was.
          ASSERT_EQ(visit->remainingScoreNum, before - visit->number);

          std::int64_t counted = 0;
          bool openedHere = opened;
          for (const auto& dart : darts) {
            // The flag is set before the dart is added, so the opening double itself counts while
            // darts before it do not.
            if (!openedHere && isDoubleOrBull(dart)) openedHere = true;
            if (openedHere) counted += scorer.points(dart);
          }
          const std::int64_t after = before - counted;
          // Going below zero is a bust under any setting. With double-out, so is leaving 1 or
          // reaching 0 on a dart that is not a double, whereas without it a remainder of 1 is
          // still playable. Reading the last dart is possible because reaching 0 takes at least
          // one scoring dart.
          const bool bust = after < 0 || (setting.doubleOut &&
                                          (after == 1 || (after == 0 && !isDoubleOrBull(darts.back()))));
          ASSERT_EQ(visit->number, bust ? 0 : counted) << *visit->label;
          if (visit->remainingScoreNum == 0 && setting.doubleOut) {
            ASSERT_TRUE(isDoubleOrBull(darts.back())) << *visit->label;
          }

          // Enters the same total as a person would, on the game as it stood before the visit, and
          // expects the number pad rules to accept it.
          const X01Game typed = EditX01TypedScore().call(
              {.game = game, .action = TypedScoreAction::set, .number = visit->number});
          ASSERT_TRUE(canSubmitX01TypedVisit(typed)) << *visit->label;
          ASSERT_FALSE(x01DoubleInRefusedTotal(typed)) << *visit->label;

          // A visit that hit a double but went bust scores 0 and so does not open the leg; the
          // next visit needs a double again.
          if (visit->number != 0) opened = true;
          const auto turn = testing::playX01Visit(game, AnyX01Visit(visit));
          legWon = turn.applied.legWon;
          game = turn.game;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
