#pragma once

#include <optional>
#include <string_view>

#include "domain/cricket_player.h"
#include "domain/value/participant_variant.h"

namespace qv {

// Any Cricket participant: a CricketPlayer, CricketBot or CricketTeam, held by value.
class ICricketParticipant
    : public ParticipantVariant<ICricketParticipant, CricketPlayer, CricketBot, CricketTeam> {
 public:
  static constexpr std::string_view kTypeId = "ICricketParticipant";
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<CricketGameScore> gameScore = unset;
    Nullable<CricketGameStatistics> gameStatistics = unset;
  };

  using ParticipantVariant::ParticipantVariant;

  const CricketGameScore& gameScore() const;
  // Copies through the participant's own class, so a bot keeps its level and a team its members.
  ICricketParticipant copyWith(Copy copy) const;

  static void ensureDependencies();
};

extern template class ParticipantVariant<ICricketParticipant, CricketPlayer, CricketBot, CricketTeam>;

// True for a computer opponent.
inline bool isBotParticipant(const ICricketParticipant& participant) { return participant.isBot(); }

}  // namespace qv
