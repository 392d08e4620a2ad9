/*
 * Prepares the X01 match statistics for display: a participant's title, the set and leg choice,
 * and the figures of one panel. A caller gets a SetLegChoice from choice and hands it to figures,
 * which uses it to find the record for the level.
 */
#include "screens/statistics/x01_match_stats_face.h"

#include <cmath>

#include "engines/bot/x01_bot_skill.h"
#include "screens/statistics/stats_sections_variant.h"
#include "statistics/x01_match_stats_sections.h"

namespace qv {

std::string participantTitle(const IX01Participant& participant) {
  if (const X01Bot* bot = participant.bot()) {
    const std::int64_t level = (*bot)->level;
    // x01BotSkill is asked only for levels in the known range; a bot outside it shows its plain
    // name.
    if (level >= kMinBotLevel && level <= kMaxBotLevel) {
      const double average = x01BotSkill(static_cast<int>(level)).expectedAverage;
      // The average is cut, not rounded: a bot named "Bot" with 59.9 is titled "Bot (59)".
      return participant.name() + " (" + std::to_string(static_cast<std::int64_t>(std::trunc(average))) + ")";
    }
  }
  return participant.name();
}

SetLegChoice<std::string> X01MatchStats::choice(DetailedGameStatistics level,
                                                const Participants& participants,
                                                const IX01Participant& participant,
                                                const SetLegSelections<std::string>& selections) {
  std::vector<X01StatsPanelSource> sources;
  sources.reserve(participants.size());
  // Every participant's statistics go in, not just those of the one whose choice is asked for.
  for (const auto& each : participants) sources.push_back({each.uid(), each.gameStatistics()});
  return x01SetLegChoice(level, sources, participant.uid(), selections);
}

QVariantMap X01MatchStats::figures(DetailedGameStatistics level, int group,
                                   const IX01Participant& participant,
                                   const SetLegChoice<std::string>& choice) {
  const X01Statistics record = x01LevelRecord(level, participant.gameStatistics(), choice);
  // `group` is cast as it stands, so it must be an X01StatsGroup value; X01AggStatsView::panels
  // clamps its own.
  return statsSectionsMap(x01MatchStatsSections(static_cast<X01StatsGroup>(group), record));
}

}  // namespace qv
