/*
 * Makes the dart for a pressed key and reads marks, the participant to show and the score log out
 * of a game. The participant lookups return pointers into the game's own map, so a result lasts no
 * longer than its entry there. The log is cut into rows by position in one flat list, and each
 * row's darts are then dealt to columns by who threw them.
 */
#include "screens/game/cricket_pad.h"

#include <algorithm>
#include <cctype>

#include "domain/value/uid.h"

namespace qv {

CricketScore cricketKeyDart(int number, std::optional<DartPadMultiplier> multiplier) {
  // A miss has no ring: dropping the multiplier here keeps a ring still chosen on the pad out of
  // both the label and the value.
  if (number == 0) multiplier.reset();
  // The index follows the key: 20 gives 10, 25 gives 15 and the miss key gives -10.
  return CricketScore(CricketScore::Args{.id = 0,
                                         .number = number,
                                         .label = dartLabel(number, multiplier),
                                         .value = dartValue(number, multiplier),
                                         .index = number - 10,
                                         .uid = generateUid()});
}

const ICricketParticipant* currentCricketParticipant(const CricketGame& game) {
  const auto& participants = game->participants;
  return participants.contains(game->currentParticipantId) ? &participants.at(game->currentParticipantId)
                                                           : nullptr;
}

const ICricketParticipant* shownCricketParticipant(const CricketGame& game) {
  // Only an empty view id falls back to the one to throw; a view id that is not in the game gives
  // null.
  const std::string& uid =
      game->viewParticipantId.empty() ? game->currentParticipantId : game->viewParticipantId;
  return game->participants.contains(uid) ? &game->participants.at(uid) : nullptr;
}

std::int64_t cricketMarks(const ICricketParticipant& participant, std::int64_t number) {
  const auto* counter = participant.gameScore()->typedTargetNumbersStatus.get(std::to_string(number));
  return counter ? (*counter)->total : 0;
}

CricketDartTone cricketDartTone(std::string_view label) {
  if (isTrebleDartText(label)) return CricketDartTone::treble;
  if (isDoubleDartText(label)) return CricketDartTone::doubleRing;
  if (label == "SBull") return CricketDartTone::singleBull;
  std::string lower(label);
  // The unsigned char parameter matters, as tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "0" || lower == "miss") return CricketDartTone::miss;
  return CricketDartTone::plain;
}

CricketLogView cricketScoreLog(const ICricketParticipant& participant) {
  CricketLogView view;
  std::vector<std::optional<std::string>> members;  // none: every dart is the column's
  if (const CricketTeam* team = participant.team()) {
    for (const CricketPlayer& member : (*team)->players) {
      view.columns.push_back(member->name);
      members.push_back(member->uid);
    }
  } else {
    view.columns.push_back(participant.name());
    members.push_back(std::nullopt);
  }
  const auto& log = participant.gameScore()->scoreLog;
  // A team of two takes six log entries per row, so 14 entries give rows starting at 0, 6 and 12.
  // The minimum of one keeps the step above zero for a team without players, where the loop would
  // otherwise never end.
  const std::size_t perRow = 3 * std::max<std::size_t>(1, members.size());
  for (std::size_t start = 0; start < log.size(); start += perRow) {
    std::vector<CricketLogCell> row(members.size());
    for (std::size_t i = start; i < std::min(log.size(), start + perRow); ++i) {
      // An empty entry still uses up its position, so the darts after it stay in their own row.
      if (!log[i]) continue;
      for (std::size_t column = 0; column < members.size(); ++column) {
        // A column without a member id takes every dart; a dart whose player matches no column is
        // left out of the row.
        if (members[column] && (*log[i])->playerId != members[column]) continue;
        CricketLogCell& cell = row[column];
        if (cell.darts.size() < 3) cell.darts.push_back(*log[i]);
        // Points are added even for a dart beyond the three shown, and a dart without a score adds
        // 0.
        cell.points += (*log[i])->score.value_or(0);
        break;
      }
    }
    view.rows.push_back(std::move(row));
  }
  return view;
}

}  // namespace qv
