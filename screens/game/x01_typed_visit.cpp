/*
 * Works out what the number pad's keys lead to, without changing the game. A digit key yields a
 * new typed score, and enter yields a visit, a refused total or nothing. Both read the same
 * snapshot of the current participant: what is typed, what is checked and the points remaining.
 * The caller has to send the result on, and until the game reflects it, a further call starts from
 * the old entry.
 */
#include "screens/game/x01_typed_visit.h"

#include <numeric>
#include <string>
#include <vector>

#include "domain/value/uid.h"
#include "engines/x01/x01_finish_tables.h"
#include "engines/x01/x01_game_rules.h"

namespace qv {
namespace {

struct TypedEntry {
  X01Score typed;
  std::vector<std::int64_t> checked;
  std::int64_t remaining = 0;
};

std::optional<TypedEntry> typedEntryOf(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  if (current == nullptr) return std::nullopt;
  // Players and teams keep different score types in the variant; the generic lambda reads the
  // fields they share, and a missing checked log counts as an empty one.
  return std::visit(
      [](const auto& score) {
        return TypedEntry{score->typedScore, score->checkedScoresLog.value_or(std::vector<std::int64_t>{}),
                          score->remainingScore->number};
      },
      current->gameScore());
}

}  // namespace

std::optional<X01Score> typedScoreWithDigit(const X01Game& game, int digit) {
  if (digit < 0 || digit > 9 || game->settings->scoreInputType != X01ScoreInputType::numbers)
    return std::nullopt;
  const auto entry = typedEntryOf(game);
  if (!entry || entry->checked.size() >= 3) return std::nullopt;
  const std::int64_t typed = entry->typed->number;
  // The digit is appended as text, and a typed 0 contributes nothing: 0 then 5 gives 5, while 18
  // then 0 gives 180.
  const std::string text = (typed != 0 ? std::to_string(typed) : std::string()) + char('0' + digit);
  if (text.size() > 3) return std::nullopt;
  const std::int64_t number = std::stoll(text);
  return entry->typed.copyWith({.number = number, .remainingScoreNum = entry->remaining - number});
}

X01TypedVisitOutcome typedVisitOutcome(const X01Game& game) {
  if (game->settings->scoreInputType != X01ScoreInputType::numbers) return {};
  // Asked before the submit check, so that a total refused by double-in is reported with its
  // number instead of ending as an empty outcome.
  if (auto refused = x01DoubleInRefusedTotal(game)) return {.visit = std::nullopt, .refusedTotal = refused};
  if (!canSubmitX01TypedVisit(game)) return {};
  const auto entry = typedEntryOf(game);
  if (!entry) return {};
  // Once something is checked, the total is the sum of the checked scores alone, so 60 and 45 give
  // 105; the typed number counts only when nothing is checked.
  const std::int64_t total =
      entry->checked.empty() ? entry->typed->number
                             : std::accumulate(entry->checked.begin(), entry->checked.end(), std::int64_t{0});
  // A dart at a double is booked here only when the total takes the remaining points to zero and
  // the finish table allows exactly one such dart for them. In other cases the field starts at 0.
  const bool finishesOnOneDart = total == entry->remaining &&
                                 maxDartsAtDoubleByRemaining(int(entry->remaining)) == std::optional<int>(1);
  X01Score score(X01Score::Args{.id = 0,
                                .number = total,
                                .dartsUsed = 3,
                                .remainingScoreNum = entry->remaining - total,
                                .label = std::string(),
                                .dartsUsedOnDouble = finishesOnOneDart ? 1 : 0,
                                .history = std::vector<std::int64_t>{total},
                                .uid = generateUid()});
  // The current participant is known to exist here, because typedEntryOf returned an entry for it.
  if (const X01Team* team = currentX01Participant(game)->team())
    return {.visit = toX01TeamScore(score, *team)};
  return {.visit = std::move(score)};
}

X01TeamScore toX01TeamScore(const X01Score& score, const X01Team& team) {
  // The result carries its own uid, not the one of the score it is made from.
  return X01TeamScore(X01TeamScore::Args{.id = score->id,
                                         .number = score->number,
                                         .dartsUsed = score->dartsUsed,
                                         .remainingScoreNum = score->remainingScoreNum,
                                         .label = score->label,
                                         .dartsUsedOnDouble = score->dartsUsedOnDouble,
                                         .history = score->history,
                                         .playerId = team->currentPlayerId,
                                         .indexByPlayer = OrderedMap<std::string, std::int64_t>{},
                                         .uid = generateUid()});
}

}  // namespace qv
