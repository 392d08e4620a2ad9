/*
 * Works out the texts, marks, dart slots and scroll position shown for a participant's targets.
 * The functions are free and cache nothing between calls; the two mark builders replay the
 * participant's progress and then walk the cells through atcTargetOfCell. They share the
 * missedOnly test but treat a finished match differently. Scrolling takes two steps: atcScrollCell
 * picks a cell and atcTargetListOffset turns a cell into a distance.
 */
#include "screens/game/atc_target_view.h"

#include <algorithm>
#include <cmath>

#include "engines/atc/atc_rules.h"
#include "engines/match/match_flow.h"
#include "engines/notation/dart_notation.h"

namespace qv {
namespace {

constexpr double kCellGap = 5;

// One dart per double counts as doubles whatever the target mode says, and atcRingPrefix asks this
// first, so it also outranks the trebles mode.
bool isDoubles(const AtcGameSettings& settings) {
  return settings->oneDartPerDouble || settings->targetMode == AtcTargetMode::doubles;
}

bool isWinner(const AtcGame& game, const IAtcParticipant& participant) {
  return game->status == GameStatus::finished && game->winner && game->winner->uid() == participant.uid();
}

// Needs both an attempt and an entry in hitTargets that says false; an attempted target without an
// entry does not count as missed.
bool missedOnly(const AtcTargetProgress& progress, std::int64_t target) {
  const auto hit = progress.hitTargets.find(target);
  return progress.attemptedTargets.contains(target) && hit != progress.hitTargets.end() && !hit->second;
}

}  // namespace

// Cell 6 is target 7, while cell 20 jumps to the bull, whose number does not follow on from 20.
std::int64_t atcTargetOfCell(int cell) { return cell < 20 ? cell + 1 : kAtcBull; }

std::string atcRingPrefix(const AtcGameSettings& settings) {
  if (isDoubles(settings)) return dartMultiplierPrefix(DartPadMultiplier::double_);
  if (settings->targetMode == AtcTargetMode::trebles) return dartMultiplierPrefix(DartPadMultiplier::treble);
  return {};
}

std::string atcScoreboardTargetText(std::int64_t target, const AtcGameSettings& settings) {
  if (target == kAtcBull) return "Bull";
  if (target >= kAtcFinished) return {};
  return atcRingPrefix(settings) + std::to_string(target);
}

std::string atcSheetTargetText(std::int64_t target, const AtcGameSettings& settings) {
  if (target == kAtcBull) return "BULL";
  if (target > kAtcBull) return "FIN";
  return atcRingPrefix(settings) + std::to_string(target);
}

std::int64_t atcLegHits(const IAtcParticipant& participant) {
  std::int64_t hits = 0;
  for (const auto& visit : participant.gameScore()->scoreLog) hits += visit->hits;
  return hits;
}

std::array<AtcTargetMark, kAtcTargetCount> atcListMarks(const AtcGame& game,
                                                        const IAtcParticipant& participant) {
  const auto progress = replayTargetProgress(participant, game->settings->oneDartPerDouble);
  const bool finished = game->status == GameStatus::finished;
  const bool winner = isWinner(game, participant);
  const std::int64_t current = participant.gameScore()->currentTarget;
  std::array<AtcTargetMark, kAtcTargetCount> marks{};
  for (int cell = 0; cell < kAtcTargetCount; ++cell) {
    const std::int64_t target = atcTargetOfCell(cell);
    const auto hit = progress.hitTargets.find(target);
    const bool wasHit = hit != progress.hitTargets.end() && hit->second;
    AtcTargetMark& mark = marks[static_cast<std::size_t>(cell)];
    // Once the match is over the current target is no longer marked. The winner gets all cells as
    // hit, even those the replay has no entry for, and for the others a target they did hit stays
    // neutral.
    if (finished) {
      if (winner)
        mark = AtcTargetMark::hit;
      else if (missedOnly(progress, target))
        mark = AtcTargetMark::missed;
    } else if (target == current) {
      // Tested before the hit and missed cases, so a target already tried without success still
      // shows as current while it is being played.
      mark = AtcTargetMark::current;
    } else if (wasHit) {
      mark = AtcTargetMark::hit;
    } else if (missedOnly(progress, target)) {
      mark = AtcTargetMark::missed;
    }
  }
  return marks;
}

std::array<AtcTargetMark, kAtcTargetCount> atcBoardMarks(const AtcGame& game,
                                                         const IAtcParticipant& participant) {
  auto progress = replayTargetProgress(participant, game->settings->oneDartPerDouble);
  if (game->status == GameStatus::finished) {
    const bool winner = isWinner(game, participant);
    // Overwrites the replayed result for each attempted target, adding entries where there were
    // none. The loop below then needs no case for a finished match: true reads as hit, false
    // satisfies missedOnly, and untried targets stay neutral.
    for (std::int64_t target : progress.attemptedTargets) progress.hitTargets[target] = winner;
  }
  const std::int64_t current = participant.gameScore()->currentTarget;
  std::array<AtcTargetMark, kAtcTargetCount> marks{};
  for (int cell = 0; cell < kAtcTargetCount; ++cell) {
    const std::int64_t target = atcTargetOfCell(cell);
    const auto hit = progress.hitTargets.find(target);
    AtcTargetMark& mark = marks[static_cast<std::size_t>(cell)];
    if (target == current)
      mark = AtcTargetMark::current;
    else if (hit != progress.hitTargets.end() && hit->second)
      mark = AtcTargetMark::hit;
    else if (missedOnly(progress, target))
      mark = AtcTargetMark::missed;
  }
  return marks;
}

std::array<int, 3> atcPadSlots(const AtcGame& game) {
  std::array<int, 3> padSlots{-1, -1, -1};
  const IAtcParticipant* current = currentParticipant(game);
  if (current == nullptr) return padSlots;
  const auto& log = current->gameScore()->scoreLog;
  // A last visit with three darts is complete, so the slots are cleared for the next one instead
  // of showing it again.
  if (log.empty() || log.back()->dartsUsed >= 3) return padSlots;
  const auto& history = log.back()->history;
  // With a history of 1, 0 the slots become 1, 0, -1; the bound of 3 keeps a longer history inside
  // the array.
  for (std::size_t i = 0; i < std::min<std::size_t>(3, history.size()); ++i)
    padSlots[i] = history[i] != 0 ? 1 : 0;
  return padSlots;
}

// Target 7 gives cell 6. The clamp keeps a target below 1 on the first cell.
int atcScrollCell(std::int64_t currentTarget, bool finished) {
  if (finished || currentTarget >= kAtcBull) return kAtcTargetCount - 1;
  return static_cast<int>(std::clamp<std::int64_t>(currentTarget - 1, 0, kAtcTargetCount - 1));
}

// Both columns and ratio are divisors, so columns must be at least 1 and ratio above 0. With 3
// columns, ratio 2, width 310 and height 200, cells are 100 by 50, a row takes 55 and there are 7
// rows, so the largest offset is 185. Cell 10 lies in row 3 and gets 165 - 100 + 27.5 = 92.5; cell
// 20 would get 257.5 and is held at 185.
double atcTargetListOffset(int cell, int columns, double ratio, double width, double height) {
  const double rowExtent = (width - (columns - 1) * kCellGap) / columns / ratio + kCellGap;
  const int rows = (kAtcTargetCount + columns - 1) / columns;
  // The floor of 0 covers a list shorter than the view and keeps the clamp's upper bound from
  // falling below its lower one.
  const double maxOffset = std::max(0.0, rows * rowExtent - height);
  const double wanted = (cell / columns) * rowExtent - height / 2 + rowExtent / 2;
  return std::clamp(wanted, 0.0, maxOffset);
}

}  // namespace qv
