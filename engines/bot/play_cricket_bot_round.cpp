/*
 * Decides a Cricket bot's round as three dart texts. PlayCricketBotRound replays a stored round if
 * there is one; otherwise viewOf condenses the game into marks, points and enabled numbers, aim
 * picks one target from that view, and throwAt is called three times for it. cricketDartOf turns
 * such a text into a score value.
 */
#include "engines/bot/play_cricket_bot_round.h"

#include <algorithm>
#include <iterator>

#include "domain/value/random_source.h"
#include "engines/bot/bot_tables.h"

namespace qv {
namespace {

// Where a bot's dart stands among the numbers the classic board offers it: its index.
constexpr std::int64_t kBotTargetOrder[] = {20, 19, 18, 17, 16, 15, 25};

// A number without an entry counts as 0 marks, so it is treated as still open.
std::int64_t marksOn(const OrderedMap<std::int64_t, std::int64_t>& marks, std::int64_t number) {
  const auto* found = marks.get(number);
  return found ? *found : 0;
}

std::string trebleOf(std::int64_t number) { return number == 25 ? "Bull" : "T" + std::to_string(number); }

OrderedMap<std::int64_t, std::int64_t> marksOf(const ICricketParticipant& participant) {
  OrderedMap<std::int64_t, std::int64_t> marks;
  for (const auto& [key, counter] : participant.gameScore()->enteredTargetNumbersStatus) {
    marks.set(std::stoll(key), counter->total);
  }
  return marks;
}

}  // namespace

// Three marks close a number. Once its own are closed, a bot that is level or behind aims at the
// first number another participant still has open: at 40 points against 60, with 20 closed by all
// and 19 open elsewhere, it picks T19. When ahead it takes the bull if that is open elsewhere,
// else it misses on purpose.
std::string CricketDartThrower::aim(const CricketBotView& view) const {
  for (std::int64_t number : view.enabled) {
    if (marksOn(view.ownMarks, number) < 3) return trebleOf(number);
  }
  const auto someOtherOpen = [&](std::int64_t number) {
    return std::any_of(view.otherMarks.begin(), view.otherMarks.end(),
                       [&](const auto& marks) { return marksOn(marks, number) < 3; });
  };
  if (view.bestOtherPoints >= view.ownPoints) {
    for (std::int64_t number : view.enabled) {
      if (someOtherOpen(number)) return trebleOf(number);
    }
  }
  const bool bullEnabled = std::find(view.enabled.begin(), view.enabled.end(), 25) != view.enabled.end();
  return bullEnabled && someOtherOpen(25) ? "Bull" : "MISS";
}

// At level 10 the aimed text comes back with chance 0.43. Of the remaining 0.57 a fifth, 0.114, is
// a plain miss; the rest lands on a random enabled number as a single, or as Bull for 25, and that
// number may be the one aimed at.
std::string CricketDartThrower::throwAt(int level, const std::string& aimed,
                                        const std::vector<std::int64_t>& enabled) const {
  if (random_.nextDouble() < botHitChance(level)) return aimed;
  if (enabled.empty() || random_.nextDouble() < 0.2) return "MISS";
  const std::int64_t number =
      enabled[static_cast<std::size_t>(random_.nextInt(static_cast<std::int64_t>(enabled.size())))];
  return number == 25 ? "Bull" : std::to_string(number);
}

CricketBotView PlayCricketBotRound::viewOf(const ICricketParticipant& bot, const CricketGame& game) {
  CricketBotView view;
  view.ownMarks = marksOf(bot);
  view.ownPoints = bot.gameScore()->totalScore;
  for (const auto& [uid, other] : game->participants) {
    // The bot's own entry is skipped, or it would count itself among the opponents in aim.
    if (uid == bot.uid()) continue;
    view.otherMarks.push_back(marksOf(other));
    view.bestOtherPoints = std::max(view.bestOtherPoints, other.gameScore()->totalScore);
  }
  std::vector<std::int64_t> order;
  for (std::int64_t number = 20; number >= 10; --number) order.push_back(number);
  order.push_back(25);
  for (std::int64_t number : order) {
    const auto* status = game->settings->targetNumbers.get(std::to_string(number));
    if (status && (*status)->enabled) view.enabled.push_back(number);
  }
  return view;
}

PlayCricketBotRoundResult PlayCricketBotRound::call(const ICricketParticipant& bot, const CricketGame& game,
                                                    const CricketBotPlans& plans) const {
  PlayCricketBotRoundResult result{{}, plans};
  const CricketBot* computer = bot.bot();
  if (!computer) return result;
  if (const auto* planned = plans.get(bot.uid()); planned && !planned->empty()) {
    auto rounds = *planned;
    for (const auto& dart : rounds.back()) result.darts.push_back(dart->label);
    rounds.pop_back();
    result.plans.set(bot.uid(), std::move(rounds));
    return result;
  }
  const CricketBotView view = viewOf(bot, game);
  // Aimed once for the round: the view is not updated between darts, so all three go for the same
  // target even if the first closes it.
  const std::string aimed = thrower_.aim(view);
  for (int i = 0; i < 3; ++i)
    result.darts.push_back(thrower_.throwAt(static_cast<int>((*computer)->level), aimed, view.enabled));
  return result;
}

// "T19" gives number 19, value 57 and index 1; "D12" gives value 24 and index -1. "Bull" is worth
// 50 and "25" is worth 25, both with index 6. Empty text counts as a miss with value 0, and text
// without a readable number makes std::stoll throw.
CricketScore cricketDartOf(const std::string& text) {
  std::int64_t number = 0;
  std::int64_t ring = 1;
  if (text == "Bull") {
    number = 25;
    ring = 2;
  } else if (text != "MISS" && !text.empty()) {
    ring = text[0] == 'T' ? 3 : text[0] == 'D' ? 2 : 1;
    number = std::stoll(ring == 1 ? text : text.substr(1));
  }
  const auto order = std::find(std::begin(kBotTargetOrder), std::end(kBotTargetOrder), number);
  const std::int64_t index = order == std::end(kBotTargetOrder) ? -1 : order - std::begin(kBotTargetOrder);
  return CricketScore(
      CricketScore::Args{.number = number, .label = text, .value = number * ring, .index = index});
}

}  // namespace qv
