#pragma once

#include <string_view>

#include "domain/atc_player.h"
#include "domain/value/participant_variant.h"

namespace qv {

// Any Around-the-clock participant: an AtcPlayer, AtcBot or AtcTeam, held by value. Copies go
// through the participant's own class.
class IAtcParticipant : public ParticipantVariant<IAtcParticipant, AtcPlayer, AtcBot, AtcTeam> {
 public:
  static constexpr std::string_view kTypeId = "IAtcParticipant";

  using ParticipantVariant::ParticipantVariant;

  const AtcGameScore& gameScore() const;

  static void ensureDependencies();
};

extern template class ParticipantVariant<IAtcParticipant, AtcPlayer, AtcBot, AtcTeam>;

// True for a computer opponent.
inline bool isBotParticipant(const IAtcParticipant& participant) { return participant.isBot(); }

}  // namespace qv
