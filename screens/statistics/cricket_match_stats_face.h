#pragma once

#include <QVariantMap>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_participant.h"
#include "screens/statistics/match_stats_face.h"

namespace qv {

// What the Cricket match statistics routes take: the participants of a match, or the players of one
// team, in the order their panels stand.
using CricketStatsParticipants = std::vector<ICricketParticipant>;

// The Cricket page: each panel offers its own sets and legs; per panel rows ({labelKey, value}) and
// hits ({label, labelKey, singles, doubles, trebles, total, darts, score}), labelKey set on the total
// row only.
struct CricketMatchStats {
  using Participants = CricketStatsParticipants;
  using Key = std::int64_t;
  static constexpr std::string_view kGameType = "cricket";
  static constexpr int kGroupCount = int(CricketStatsGroup::wins) + 1;

  static SetLegChoice<Key> choice(DetailedGameStatistics level, const Participants& participants,
                                  const ICricketParticipant& participant,
                                  const SetLegSelections<Key>& selections);
  static QVariantMap figures(DetailedGameStatistics level, int group, const ICricketParticipant& participant,
                             const SetLegChoice<Key>& choice);
  static std::string title(const ICricketParticipant& participant) { return participant.name(); }
};

using CricketMatchStatsFace = MatchStatsFaceOf<CricketMatchStats>;

}  // namespace qv
