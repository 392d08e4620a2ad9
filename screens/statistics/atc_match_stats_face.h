#pragma once

#include <QVariantMap>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/atc_participant.h"
#include "screens/statistics/match_stats_face.h"

namespace qv {

// What the Around-the-clock match statistics routes take: the participants of a match, or the players
// of one team, in the order their panels stand.
using AtcStatsParticipants = std::vector<IAtcParticipant>;

// The Around-the-clock page: each panel offers its own sets and legs as numbers; per panel rows
// ({labelKey, label, value}). A bot's title is its name alone.
struct AtcMatchStats {
  using Participants = AtcStatsParticipants;
  using Key = std::int64_t;
  static constexpr std::string_view kGameType = "aroundTheClock";
  static constexpr int kGroupCount = int(AtcStatsGroup::wins) + 1;

  static SetLegChoice<Key> choice(DetailedGameStatistics level, const Participants& participants,
                                  const IAtcParticipant& participant,
                                  const SetLegSelections<Key>& selections);
  static QVariantMap figures(DetailedGameStatistics level, int group, const IAtcParticipant& participant,
                             const SetLegChoice<Key>& choice);
  static std::string title(const IAtcParticipant& participant) { return participant.name(); }
};

using AtcMatchStatsFace = MatchStatsFaceOf<AtcMatchStats>;

}  // namespace qv
