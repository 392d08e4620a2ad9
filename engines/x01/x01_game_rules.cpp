/*
 * Answers whether a set or match is won, whose turn it is, and whether the number pad's entry may
 * be checked or submitted. The win tests hand X01's conditions to the shared match flow. The entry
 * tests read the entry through typedEntryOf, which yields nothing for another input type or when
 * nobody is to throw.
 */
#include "engines/x01/x01_game_rules.h"

#include <algorithm>
#include <numeric>
#include <variant>

#include "engines/match/match_flow.h"
#include "engines/x01/x01_finish_tables.h"

namespace qv {
namespace {

struct TypedEntry {
  std::int64_t typed = 0;
  std::vector<std::int64_t> checked;
  std::int64_t checkedSum = 0;
  std::int64_t remaining = 0;
};

std::optional<TypedEntry> typedEntryOf(const X01Game& game) {
  if (game->settings->scoreInputType != X01ScoreInputType::numbers) return std::nullopt;
  const IX01Participant* current = currentX01Participant(game);
  if (!current) return std::nullopt;
  return std::visit(
      [](const auto& score) {
        TypedEntry entry;
        entry.typed = score->typedScore->number;
        entry.checked = score->checkedScoresLog.value_or(std::vector<std::int64_t>{});
        entry.checkedSum = std::accumulate(entry.checked.begin(), entry.checked.end(), std::int64_t{0});
        entry.remaining = score->remainingScore->number;
        return std::optional<TypedEntry>(entry);
      },
      current->gameScore());
}

// A visit of 0 leaves the remaining score at the full points, so the double is still owed after
// it.
bool opensWithDoubleIn(const X01Game& game, const TypedEntry& entry) {
  return game->settings->doubleIn && entry.remaining == game->settings->points;
}

// A visit that must begin with a double totals 0 or a score a double finish reaches in reverse order.
bool canOpenWithDouble(std::int64_t total) {
  // Limiting the total to 1000 keeps the cast to int from wrapping; anything above 170 is no
  // finish anyway.
  return total == 0 || isThreeDartFinish(static_cast<int>(std::min<std::int64_t>(total, 1000)));
}

}  // namespace

bool isX01SetWon(const X01Game& game) {
  return isSetWon(game,
                  {.firstTo = FirstToTest::reaches, .twoLegsDifference = game->settings->twoLegsDifference});
}

bool isX01MatchWon(const X01Game& game) { return isMatchWon(game, FirstToTest::equals); }

std::optional<IX01Participant> x01MatchWinner(const X01Game& game) { return mostSetsWinner(game); }

const IX01Participant* currentX01Participant(const X01Game& game) { return currentParticipant(game); }

std::int64_t remainingScoreOf(const IX01Participant& participant) {
  return std::visit([](const auto& score) { return score->remainingScore->number; }, participant.gameScore());
}

bool canCheckX01Score(const X01Game& game) {
  const auto entry = typedEntryOf(game);
  if (!entry) return false;
  // The size is tested before the new part is added, so two checked parts still allow a third.
  // Clamping to -1 and 181 keeps values that are out of range out of range after the cast.
  return entry->checkedSum >= 0 && entry->checkedSum <= 180 && entry->checked.size() < 3 &&
         isThreeDartTotal(static_cast<int>(std::clamp<std::int64_t>(entry->typed, -1, 181)));
}

bool canSubmitX01TypedVisit(const X01Game& game) {
  const auto entry = typedEntryOf(game);
  if (!entry) return false;
  // With 60 checked and 20 typed, the 20 must be checked or removed first, or it would be missing
  // from the total.
  if (!entry->checked.empty() && entry->typed != 0) return false;
  const std::int64_t total = entry->checked.empty() ? entry->typed : entry->checkedSum;
  const std::int64_t left = entry->remaining - total;
  const bool doubleOut = game->settings->doubleOut;
  if (total > 180 || left < 0 || (doubleOut && left == 1)) return false;
  if (!isThreeDartTotal(static_cast<int>(total))) return false;
  // 159 can be scored as 60, 60 and 39 but not finished on a double, so it is refused when exactly
  // 159 is left.
  if (doubleOut && left == 0 && !isThreeDartFinish(static_cast<int>(entry->remaining))) return false;
  // A total of 1 is let through on purpose of the test above 1: x01DoubleInRefusedTotal then
  // returns it, and typedVisitOutcome can report it.
  if (opensWithDoubleIn(game, *entry) && total > 1 && !canOpenWithDouble(total)) return false;
  return true;
}

std::optional<std::int64_t> x01DoubleInRefusedTotal(const X01Game& game) {
  const auto entry = typedEntryOf(game);
  if (!entry || !opensWithDoubleIn(game, *entry)) return std::nullopt;
  const std::int64_t total = entry->checked.empty() ? entry->typed : entry->checkedSum;
  if (canOpenWithDouble(total)) return std::nullopt;
  return total;
}

}  // namespace qv
