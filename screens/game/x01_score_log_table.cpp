/*
 * Builds the score log table from the visits stored in a participant's game score. A team gets a
 * column per current member, and its shared log is walked once in order, each visit going to its
 * thrower's column; a single player or bot gets one column and a row per visit. Cells are copies,
 * so the table does not follow later changes of the match.
 */
#include "screens/game/x01_score_log_table.h"

#include <algorithm>

#include "statistics/stat_number_format.h"

namespace qv {
namespace {

std::string trimmed(const std::optional<std::string>& text) {
  if (!text) return {};
  const auto first = text->find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For " T20 " first is 1 and the last kept position 3, so three characters are taken.
  return text->substr(first, text->find_last_not_of(" \t\r\n") - first + 1);
}

template <class Visit>
X01ScoreLogCell cellOf(const Visit& visit) {
  return {visit->number, visit->remainingScoreNum, trimmed(visit->label),
          visit->history.value_or(std::vector<std::int64_t>{})};
}

std::string averageOf(const std::vector<X01Score>& log) {
  // An empty log would otherwise divide by zero.
  if (log.empty()) return formatStatValue(0.0);
  double sum = 0;
  for (const X01Score& visit : log) sum += double(visit->number);
  return formatStatValue(sum / double(log.size()));
}

}  // namespace

X01ScoreLogTable x01ScoreLogTable(const IX01Participant& participant) {
  X01ScoreLogTable table;
  if (const X01Team* team = participant.team()) {
    for (const X01Player& member : (*team)->players) {
      table.columns.push_back({member->uid, member->name, averageOf(member->gameScore->scoreLog)});
    }
    const auto& log = (*team)->gameScore->scoreLog;
    for (const X01TeamScore& visit : log) {
      const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                       [&](const X01ScoreLogColumn& c) { return c.uid == visit->playerId; });
      // A visit of someone no longer in the team has no column to go to.
      if (column == table.columns.end()) continue;
      const auto index = std::size_t(column - table.columns.begin());
      // The emptiness test must come first, as back() needs a row. With members A and B, the
      // throws A, B, A, A give the rows (A, B), (A, none), (A, none).
      if (table.rounds.empty() || table.rounds.back()[index]) table.rounds.emplace_back(table.columns.size());
      table.rounds.back()[index] = cellOf(visit);
    }
    return table;
  }
  const auto& log = std::get<X01GameScore>(participant.gameScore())->scoreLog;
  table.columns.push_back({participant.uid(), participant.name(), averageOf(log)});
  for (const X01Score& visit : log) table.rounds.push_back({cellOf(visit)});
  return table;
}

}  // namespace qv
