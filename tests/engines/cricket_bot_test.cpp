/*
 * Plays seeded legs between a bot and a scripted player, then checks the bot's choice of aim and
 * the replay of stored rounds. In a leg, each turn enters darts into the game, commits them with
 * ApplyCricketRound and passes the turn on, until a round wins the leg. The thrower that plays the
 * darts is also asked directly for its aim, so the test can see what the bot is going for and not
 * only what it hits.
 */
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

// An empty set of keys enables every number. The loop runs over a second set of defaults because
// statuses is changed inside it.
CricketGameSettings enabledOnly(const std::set<std::string>& keys) {
  auto statuses = defaultCricketTargetNumberStatuses();
  for (const auto& [key, status] : defaultCricketTargetNumberStatuses()) {
    statuses.set(key, status.copyWith({.enabled = keys.empty() || keys.contains(key)}));
  }
  return CricketGameSettings(CricketGameSettings::Args{.targetNumbers = statuses});
}

// MISS is allowed with any set of numbers, and 25 is aimed at as Bull rather than as a treble.
std::set<std::string> allowedAims(const std::set<std::string>& keys) {
  std::set<std::string> out{"MISS"};
  for (const auto& key : keys) out.insert(key == "25" ? "Bull" : "T" + key);
  return out;
}

TEST(CricketBot, SeededLegsEndAndAimOnlyAtEnabledNumbers) {
  const std::vector<std::set<std::string>> subsets = {
      {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "25"},
      {"10", "11", "12", "13", "14"},
      {"20", "25"}};
  for (int level : {1, 10, 20}) {
    for (const auto& keys : subsets) {
      for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << "level " << level << " seed " << seed << " numbers " << keys.size());
        SeededRandom random(seed);
        const CricketDartThrower thrower(random);
        const PlayCricketBotRound play(thrower);
        const CricketBot bot = CricketBot::withLevel(level);
        const CricketPlayer player(CricketPlayer::Args{.name = "Ann"});
        auto participants =
            lineupOf<ICricketParticipant>({ICricketParticipant(player), ICricketParticipant(bot)});
        CricketGame game(CricketGame::Args{.currentParticipantId = participants.front().first,
                                           .participants = participants,
                                           .settings = enabledOnly(keys)});
        const EditCricketTypedDarts edit;
        bool won = false;
        // The cap makes a leg that nobody wins fail the check below instead of running on.
        for (int round = 0; round < 400 && !won; ++round) {
          // A copy: each dart replaces the game and with it the participant a reference would point to.
          const ICricketParticipant current = *currentParticipant(game);
          if (current.isBot()) {
            // Asked before the round's darts are entered, so this is the aim for the state the bot
            // starts its turn with.
            const std::string aimed = thrower.aim(PlayCricketBotRound::viewOf(current, game));
            EXPECT_TRUE(allowedAims(keys).contains(aimed)) << aimed;
            for (const auto& text : play.call(current, game, {}).darts)
              game = edit.addDart(game, cricketDartOf(text));
          } else {
            // The scripted player closes one number per round, in ascending order.
            for (const auto& key : keys) {
              const auto* counter = current.gameScore()->enteredTargetNumbersStatus.get(key);
              // A number has no counter until it is first hit. Bull adds 2 marks, so 25 takes two
              // rounds, going to 2 and then 4, while a treble closes a number in one.
              if (!counter || (*counter)->total < 3) {
                game = edit.addDart(game, cricketDartOf(key == "25" ? "Bull" : "T" + key));
                break;
              }
            }
          }
          const auto result = ApplyCricketRound().call(game);
          won = result.legWon;
          // Committing a round does not pass the turn, so the next participant is set here.
          game = result.game.copyWith(
              {.currentParticipantId = participantAfter(result.game->participants, current.uid())});
        }
        EXPECT_TRUE(won);
      }
    }
  }
}

TEST(CricketBot, AimsAndReplays) {
  SeededRandom random(7);
  const CricketDartThrower thrower(random);
  CricketBotView view;
  view.enabled = {20, 19, 18, 17, 16, 15, 25};
  // Two marks leave 20 one short of closed, so the bot still aims there for itself.
  view.ownMarks.set(20, 2);
  EXPECT_EQ(thrower.aim(view), "T20");
  // With everything closed for the bot, its aim depends on what the other has left open and on who
  // leads.
  for (std::int64_t n : view.enabled) view.ownMarks.set(n, 3);
  OrderedMap<std::int64_t, std::int64_t> other;
  other.set(20, 3);
  other.set(19, 3);
  other.set(18, 1);
  view.otherMarks = {other};
  // Points are level and the other has closed 20 and 19, so 18 is the highest number still open to
  // score on.
  EXPECT_EQ(thrower.aim(view), "T18");  // not leading
  view.ownPoints = 10;
  EXPECT_EQ(thrower.aim(view), "Bull");  // leading, the other has not closed the bull
  // Changed through the view, because it holds its own copy of the other's marks.
  for (std::int64_t n : view.enabled) view.otherMarks[0].set(n, 3);
  EXPECT_EQ(thrower.aim(view), "MISS");

  const CricketBot bot = CricketBot::withLevel(12);
  EXPECT_EQ(bot->name, "Bot Level 12");
  const CricketGame game(
      CricketGame::Args{.participants = lineupOf<ICricketParticipant>({ICricketParticipant(bot)})});
  CricketBotPlans plans;
  // One stored round. The replay must return these darts and not throw new ones.
  plans.set(bot->uid, {{cricketDartOf("T20"), cricketDartOf("MISS"), cricketDartOf("Bull")}});
  const auto replay = PlayCricketBotRound(thrower).call(ICricketParticipant(bot), game, plans);
  EXPECT_EQ(replay.darts, (std::vector<std::string>{"T20", "MISS", "Bull"}));
  EXPECT_TRUE(replay.plans.at(bot->uid).empty());
  // The used round is missing only from the returned plans; the map passed in still holds it.
  EXPECT_EQ(plans.at(bot->uid).size(), 1u);
  const CricketPlayer human(CricketPlayer::Args{.name = "Ann"});
  // A human participant gets no darts at all, not three misses.
  EXPECT_TRUE(PlayCricketBotRound(thrower).call(ICricketParticipant(human), game, {}).darts.empty());
}

}  // namespace
}  // namespace qv
