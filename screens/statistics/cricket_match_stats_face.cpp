/*
 * Gives the Cricket page its panel content. `MatchStatsLevelOf::panels` passes what `choice`
 * returns on to `figures`, which narrows the participant's statistics to one record before
 * building sections from it, so figures and current set and leg agree.
 */
#include "screens/statistics/cricket_match_stats_face.h"

#include <QVariantList>

#include "screens/statistics/stats_sections_variant.h"
#include "statistics/cricket_match_stats_sections.h"

namespace qv {

SetLegChoice<std::int64_t> CricketMatchStats::choice(DetailedGameStatistics level, const Participants&,
                                                     const ICricketParticipant& participant,
                                                     const SetLegSelections<std::int64_t>& selections) {
  return cricketSetLegChoice(level, participant.gameStatistics(), participant.uid(), selections);
}

QVariantMap CricketMatchStats::figures(DetailedGameStatistics level, int group,
                                       const ICricketParticipant& participant,
                                       const SetLegChoice<std::int64_t>& choice) {
  const CricketStatistics record = cricketLevelRecord(level, participant.gameStatistics(), choice);
  // The group must be a CricketStatsGroup value; `chooseGroup` refuses numbers outside 0 to
  // kGroupCount - 1.
  return cricketSectionsMap(cricketMatchStatsSections(static_cast<CricketStatsGroup>(group), record));
}

}  // namespace qv
