/*
 * Turns pad input into a visit ready to be filed, without changing the game. On the number pad,
 * digits build up a typed score and typedVisitOutcome converts the typed number or the checked
 * parts; on the per-dart pad, x01DartFor makes single darts and perDartVisitOutcome joins them.
 * Both outcomes hold a visit, a total refused by double-in, or neither when the entry cannot be
 * submitted. For a team, the visit is converted so that it names the member who threw.
 */
#include "engines/x01/x01_typed_visit.h"

#include <numeric>
#include <string>
#include <vector>

#include "domain/value/uid.h"
#include "engines/x01/x01_finish_tables.h"
#include "engines/x01/x01_game_rules.h"

namespace qv {
namespace {

struct TypedVisit {
  X01Score typed;
  std::vector<std::int64_t> checked;
  std::int64_t remaining = 0;
};

// Does not look at the input type, so both callers test that first.
std::optional<TypedVisit> typedVisitOf(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  if (current == nullptr) return std::nullopt;
  return std::visit(
      [](const auto& score) {
        return TypedVisit{score->typedScore, score->checkedScoresLog.value_or(std::vector<std::int64_t>{}),
                          score->remainingScore->number};
      },
      current->gameScore());
}

}  // namespace

std::optional<X01Score> typedScoreWithDigit(const X01Game& game, int digit) {
  if (digit < 0 || digit > 9 || game->settings->scoreInputType != X01ScoreInputType::numbers)
    return std::nullopt;
  const auto entry = typedVisitOf(game);
  // Three checked parts already make up a whole visit, so no further digit is taken.
  if (!entry || entry->checked.size() >= 3) return std::nullopt;
  const std::int64_t typed = entry->typed->number;
  // A typed 0 counts as no text, so 0 followed by 5 gives 5 and not 05, while 18 followed by 0
  // gives 180.
  const std::string text = (typed != 0 ? std::to_string(typed) : std::string()) + char('0' + digit);
  // Three digits at most, which also keeps stoll within range. A number such as 999 is still
  // accepted here and refused only on submitting.
  if (text.size() > 3) return std::nullopt;
  const std::int64_t number = std::stoll(text);
  // The remaining number may go below zero while typing: with 40 left, typing 50 gives -10.
  return entry->typed.copyWith({.number = number, .remainingScoreNum = entry->remaining - number});
}

X01TypedVisitOutcome typedVisitOutcome(const X01Game& game) {
  if (game->settings->scoreInputType != X01ScoreInputType::numbers) return {};
  // A total the pad's enter refuses stops without a word, as the pad does; only one it takes is
  // named as refused by double-in.
  if (!canSubmitX01TypedVisit(game)) return {};
  // Only a total of 1 gets this far and is refused, since canSubmitX01TypedVisit has already
  // turned away the higher totals that cannot begin with a double.
  if (auto refused = x01DoubleInRefusedTotal(game)) return {.visit = std::nullopt, .refusedTotal = refused};
  const auto entry = typedVisitOf(game);
  if (!entry) return {};
  // With checked parts the typed number is 0 by now, as canSubmitX01TypedVisit requires, so the
  // sum of the parts is the whole visit.
  const std::int64_t total =
      entry->checked.empty() ? entry->typed->number
                             : std::accumulate(entry->checked.begin(), entry->checked.end(), std::int64_t{0});
  // When a finish needs all three darts, as 170 does, just the last one can have been at a double.
  // From 40 there may have been one, two or three, which the total does not tell, so 0 is filed.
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
  // The participant is known to exist here, because typedVisitOf returned an entry.
  if (const X01Team* team = currentX01Participant(game)->team())
    return {.visit = toX01TeamScore(score, *team)};
  return {.visit = std::move(score)};
}

X01Score x01DartFor(int number, std::optional<DartPadMultiplier> multiplier) {
  // A miss has no ring, so the multiplier is dropped before both the value and the label are made
  // from it.
  if (number == 0) multiplier.reset();
  return X01Score(X01Score::Args{
      .number = dartValue(number, multiplier), .label = dartLabel(number, multiplier), .uid = generateUid()});
}

std::vector<X01Score> enteredX01Darts(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  if (current == nullptr) return {};
  std::vector<X01Score> darts;
  std::visit(
      [&](const auto& score) {
        if (!score->typedScorePerDart) return;
        const auto& perDart = *score->typedScorePerDart;
        // Slots are read in throwing order and empty ones skipped, so back() of the result is the
        // last dart thrown, which the double-out test relies on.
        for (const auto* dart : {&perDart->dart1, &perDart->dart2, &perDart->dart3}) {
          if (*dart) darts.push_back(**dart);
        }
      },
      current->gameScore());
  return darts;
}

namespace {

std::int64_t totalOf(const std::vector<X01Score>& darts) {
  std::int64_t total = 0;
  for (const auto& dart : darts) total += dart->number;
  return total;
}

// Decided by the label because the number is not enough: 20 may be a single 20 or a double 10.
bool isDoubleDart(const X01Score& dart) { return isDoubleDartText(dart->label.value_or(std::string())); }

}  // namespace

bool canSubmitX01PerDartVisit(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  if (current == nullptr) return false;
  const std::vector<X01Score> darts = enteredX01Darts(game);
  if (darts.empty()) return false;
  const std::int64_t total = totalOf(darts);
  const std::int64_t remaining = remainingScoreOf(*current);
  const bool finishes = total == remaining;
  const bool doubleOut = game->settings->doubleOut;
  // Fewer than three darts make a visit only if they finish the leg, such as a lone double 20 with
  // 40 left.
  if (darts.size() < 3 && !finishes) return false;
  // With 40 left, two single 20s reach zero but do not count as a finish under double-out.
  if (finishes && doubleOut && !isDoubleDart(darts.back())) return false;
  if (total > 180 || total > remaining) return false;
  return !(doubleOut && remaining - total == 1);
}

X01TypedVisitOutcome perDartVisitOutcome(const X01Game& game) {
  if (game->settings->scoreInputType != X01ScoreInputType::darts || !canSubmitX01PerDartVisit(game))
    return {};
  // Dereferenced without a test because canSubmitX01PerDartVisit has already returned false when
  // nobody is to throw.
  const IX01Participant& current = *currentX01Participant(game);
  const std::vector<X01Score> darts = enteredX01Darts(game);
  const std::int64_t remaining = remainingScoreOf(current);
  if (game->settings->doubleIn && remaining == game->settings->points) {
    // Misses before the double are allowed, but the first dart that scores must be a double. A
    // miss, double 20 and single 20 pass; a single 20 followed by a double 20 is refused, and the
    // 20 of that dart is reported, not the visit's total.
    for (const auto& dart : darts) {
      if (isDoubleDart(dart)) break;
      if (dart->number != 0) return {.visit = std::nullopt, .refusedTotal = dart->number};
    }
  }
  const std::int64_t total = totalOf(darts);
  std::string label;
  for (const auto& dart : darts) {
    const std::string text = dart->label.value_or(std::string());
    if (text.empty()) continue;
    if (!label.empty()) label += ' ';
    label += text;
  }
  // The number of darts is known here, so a finish with two darts files 2, where the number pad
  // files 3.
  X01Score score(X01Score::Args{.id = 0,
                                .number = total,
                                .dartsUsed = std::int64_t(darts.size()),
                                .remainingScoreNum = remaining - total,
                                .label = label,
                                .dartsUsedOnDouble = total == remaining ? 1 : 0,
                                .history = std::vector<std::int64_t>{total},
                                .uid = generateUid()});
  if (const X01Team* team = current.team()) return {.visit = toX01TeamScore(score, *team)};
  return {.visit = std::move(score)};
}

// Takes the thrower from the team's currentPlayerId, so it must be called before the turn moves
// on; undo later uses this playerId to find the member whose visit to take back. The team visit
// gets a uid of its own, not the one of the given score.
X01TeamScore toX01TeamScore(const X01Score& score, const X01Team& team) {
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
