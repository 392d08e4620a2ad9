#include "engines/x01/x01_game_rules.h"

#include <algorithm>
#include <numeric>
#include <variant>

#include "engines/x01/x01_finish_tables.h"

namespace qv {
namespace {

std::int64_t legsWonInSet(const IX01Participant& participant, const std::string& setKey) {
  return std::visit(
      [&](const auto& score) -> std::int64_t {
        const auto* legs = score->legsAndSetsWins->legs.get(setKey);
        return legs ? static_cast<std::int64_t>(legs->size()) : 0;
      },
      participant.gameScore());
}

std::int64_t setsWon(const IX01Participant& participant) {
  return std::visit([](const auto& score) { return static_cast<std::int64_t>(score->legsAndSetsWins->sets.size()); },
                    participant.gameScore());
}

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

bool opensWithDoubleIn(const X01Game& game, const TypedEntry& entry) {
  return game->settings->doubleIn && entry.remaining == game->settings->points;
}

// A visit that must begin with a double totals 0 or a score a double finish reaches in reverse order.
bool canOpenWithDouble(std::int64_t total) {
  return total == 0 || isThreeDartFinish(static_cast<int>(std::min<std::int64_t>(total, 1000)));
}

}  // namespace

std::int64_t x01WinThreshold(WinType winType, std::int64_t target) {
  return winType == WinType::firstTo ? target : target / 2 + target % 2;
}

bool isX01SetWon(const X01Game& game) {
  const auto& settings = game->settings;
  const std::string setKey = std::to_string(settings->currentSet);
  std::int64_t best = 0;
  std::int64_t second = 0;
  for (const auto& [uid, participant] : game->participants) {
    const std::int64_t won = legsWonInSet(participant, setKey);
    if (won > best) {
      second = best;
      best = won;
    } else if (won > second) {
      second = won;
    }
  }
  if (best < x01WinThreshold(settings->winType, settings->legs)) return false;
  return !settings->twoLegsDifference || best - second >= 2;
}

bool isX01MatchWon(const X01Game& game) {
  std::int64_t best = 0;
  for (const auto& [uid, participant] : game->participants) best = std::max(best, setsWon(participant));
  const auto& settings = game->settings;
  if (settings->winType == WinType::firstTo) return best == settings->sets;
  return best >= x01WinThreshold(settings->winType, settings->sets);
}

std::optional<IX01Participant> x01MatchWinner(const X01Game& game) {
  std::int64_t best = 0;
  for (const auto& [uid, participant] : game->participants) best = std::max(best, setsWon(participant));
  for (const auto& [uid, participant] : game->participants) {
    if (setsWon(participant) == best) return participant;
  }
  return std::nullopt;
}

const IX01Participant* currentX01Participant(const X01Game& game) {
  return game->participants.get(game->currentParticipantId);
}

std::string nextX01ParticipantId(const X01Game& game, const std::string& uid) {
  const auto& participants = game->participants;
  if (participants.empty()) return {};
  auto it = participants.find(uid);
  if (it == participants.end() || ++it == participants.end()) return participants.front().first;
  return it->first;
}

std::string previousX01ParticipantId(const OrderedMap<std::string, IX01Participant>& participants,
                                     const std::string& uid) {
  if (participants.empty()) return {};
  const auto it = participants.find(uid);
  if (it == participants.end() || it == participants.begin()) return participants.back().first;
  return std::prev(it)->first;
}

std::int64_t remainingScoreOf(const IX01Participant& participant) {
  return std::visit([](const auto& score) { return score->remainingScore->number; }, participant.gameScore());
}

bool canCheckX01Score(const X01Game& game) {
  const auto entry = typedEntryOf(game);
  if (!entry) return false;
  return entry->checkedSum >= 0 && entry->checkedSum <= 180 && entry->checked.size() < 3 &&
         isThreeDartTotal(static_cast<int>(std::clamp<std::int64_t>(entry->typed, -1, 181)));
}

bool canSubmitX01TypedVisit(const X01Game& game) {
  const auto entry = typedEntryOf(game);
  if (!entry) return false;
  if (!entry->checked.empty() && entry->typed != 0) return false;
  const std::int64_t total = entry->checked.empty() ? entry->typed : entry->checkedSum;
  const std::int64_t left = entry->remaining - total;
  const bool doubleOut = game->settings->doubleOut;
  if (total > 180 || left < 0 || (doubleOut && left == 1)) return false;
  if (!isThreeDartTotal(static_cast<int>(total))) return false;
  if (doubleOut && left == 0 && !isThreeDartFinish(static_cast<int>(entry->remaining))) return false;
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
