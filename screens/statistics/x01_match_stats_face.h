#pragma once

#include <QVariantMap>
#include <string>
#include <string_view>
#include <vector>

#include "domain/x01_participant.h"
#include "screens/statistics/match_stats_face.h"
#include "statistics/set_leg_choice.h"
#include "statistics/stats_enums.h"

namespace qv {

// What the X01 match statistics routes take: the participants of a match, or the players of one team,
// in the order their panels stand.
using X01StatsParticipants = std::vector<IX01Participant>;

// A panel's title: a bot of a known level shows its expected average after its name ("Bot (23)");
// anyone else shows the name.
std::string participantTitle(const IX01Participant& participant);

// The X01 page: sets and legs keyed by text, offered as the union over all panels; per panel rows
// ({labelKey, value}), minAvgMaxRows ({labelKey, min, avg, max}) and counts ({label, count}).
struct X01MatchStats {
  using Participants = X01StatsParticipants;
  using Key = std::string;
  static constexpr std::string_view kGameType = "x01";
  static constexpr int kGroupCount = int(X01StatsGroup::wins) + 1;

  static SetLegChoice<Key> choice(DetailedGameStatistics level, const Participants& participants,
                                  const IX01Participant& participant,
                                  const SetLegSelections<Key>& selections);
  static QVariantMap figures(DetailedGameStatistics level, int group, const IX01Participant& participant,
                             const SetLegChoice<Key>& choice);
  static std::string title(const IX01Participant& participant) { return participantTitle(participant); }
};

using X01MatchStatsFace = MatchStatsFaceOf<X01MatchStats>;

}  // namespace qv
