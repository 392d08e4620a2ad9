/*
 * Gives the Around-the-clock page its panel content. `MatchStatsLevelOf::panels` calls `choice`
 * first and passes the result to `figures`, so a panel's numbers belong to the set and leg it
 * shows as current.
 */
#include "screens/statistics/atc_match_stats_face.h"

#include "screens/statistics/stats_sections_variant.h"
#include "statistics/atc_match_stats_sections.h"

namespace qv {

SetLegChoice<std::int64_t> AtcMatchStats::choice(DetailedGameStatistics level, const Participants&,
                                                 const IAtcParticipant& participant,
                                                 const SetLegSelections<std::int64_t>& selections) {
  // One selections object serves the whole level; the uid tells whose picks apply.
  return atcSetLegChoice(level, participant.gameStatistics(), participant.uid(), selections);
}

QVariantMap AtcMatchStats::figures(DetailedGameStatistics level, int group,
                                   const IAtcParticipant& participant,
                                   const SetLegChoice<std::int64_t>& choice) {
  const AtcStatistics record = atcLevelRecord(level, participant.gameStatistics(), choice);
  // The cast relies on `chooseGroup` keeping the group below kGroupCount.
  return statsSectionsMap(atcMatchStatsSections(static_cast<AtcStatsGroup>(group), record));
}

}  // namespace qv
