/*
 * Builds one X01 visit for the current bot, either from a stored plan or dart by dart. Fresh darts
 * run through a loop that tracks the score left, whether the leg is opened and whether the visit
 * is bust, and the score value is put together from those at the end.
 */
#include "engines/bot/play_x01_bot_visit.h"

#include "engines/x01/x01_game_rules.h"

namespace qv {
namespace {

// Where a bot aims until a double has opened its leg.
constexpr std::string_view kDoubleInTarget = "D20";

bool isDoubleOrBull(std::string_view landed) {
  return landed == "Bull" || (landed.size() > 1 && landed[0] == 'D');
}

}  // namespace

PlayX01BotVisitResult PlayX01BotVisit::call(const PlayX01BotVisitParams& params) const {
  const X01Game& game = params.game;
  PlayX01BotVisitResult result{.plans = params.plans};
  const IX01Participant* current = currentX01Participant(game);
  if (!current || !current->isBot()) return result;
  const X01Bot& bot = *current->bot();
  const auto& settings = game->settings;
  const std::int64_t remaining = remainingScoreOf(*current);

  if (const auto* planned = result.plans.get(bot->uid); planned && !planned->empty()) {
    std::vector<X01Score> rest = *planned;
    const X01Score visit = rest.back();
    rest.pop_back();
    result.plans.set(bot->uid, std::move(rest));
    const std::int64_t left = remaining - visit->number;
    // The score may differ from when the visit was first thrown: 40 taken from 41 would leave 1,
    // which double-out cannot finish. Such a visit has already left the plans and is replaced by
    // fresh darts.
    if (left >= 0 && (!settings->doubleOut || left != 1)) {
      result.visit = visit.copyWith({.remainingScoreNum = left});
      return result;
    }
  }

  const X01BotSkill& skill = x01BotSkill(static_cast<int>(bot->level));
  // No flag records the opening double; a score still equal to the starting points means nothing
  // has counted yet.
  bool opened = !(settings->doubleIn && remaining == settings->points);
  std::int64_t left = remaining;
  std::vector<std::string> darts;
  std::int64_t atDouble = 0;
  bool bust = false;
  while (darts.size() < 3 && left > 0) {
    const bool opening = !opened;
    const std::string target =
        opening ? std::string(kDoubleInTarget)
                : thrower_.chooseTarget(skill, static_cast<int>(left), static_cast<int>(darts.size()),
                                        settings->doubleOut);
    if (!opening && isDoubleOrBull(target)) ++atDouble;
    const std::string landed = thrower_.throwAt(skill, target);
    darts.push_back(landed);
    if (opening) {
      // A dart that fails to open uses up one of the three but scores nothing.
      if (!isDoubleOrBull(landed)) continue;
      opened = true;
    }
    const std::int64_t after = left - thrower_.scorer().points(landed);
    // With double-out, a single 20 on 20 left is bust although it reaches 0, and so is a single 1
    // on 2 left.
    if (after < 0 || (settings->doubleOut && (after == 1 || (after == 0 && !isDoubleOrBull(landed))))) {
      bust = true;
      break;
    }
    left = after;
  }
  // The score goes back to where the visit began, so its number is 0, while the darts thrown still
  // count.
  if (bust) left = remaining;

  std::string label;
  for (const auto& dart : darts) label += (label.empty() ? "" : ", ") + dart;
  result.visit = X01Score(X01Score::Args{.number = remaining - left,
                                         .dartsUsed = static_cast<std::int64_t>(darts.size()),
                                         .remainingScoreNum = left,
                                         .label = label,
                                         .dartsUsedOnDouble = atDouble,
                                         .history = std::vector<std::int64_t>{}});
  result.botName = bot->name;
  return result;
}

}  // namespace qv
