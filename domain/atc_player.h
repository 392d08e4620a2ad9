#pragma once

#include <cstdint>
#include <string_view>

#include "domain/atc_score.h"
#include "domain/atc_statistics.h"
#include "domain/participant_kinds.h"

namespace qv {

class AtcPlayer;
class AtcBot;
class AtcTeam;
class IAtcParticipant;

// The types of the Around-the-clock family's participant kinds.
struct AtcFamily {
  using Player = AtcPlayer;
  using Bot = AtcBot;
  using Team = AtcTeam;
  using Score = AtcGameScore;
  using TeamScore = AtcGameScore;
  using Statistics = AtcGameStatistics;
  using Participant = IAtcParticipant;
  // Stored type ids: must never change.
  static constexpr std::string_view kPlayerTypeId = "AtcPlayer";
  static constexpr std::string_view kBotTypeId = "AtcBot";
  static constexpr std::string_view kTeamTypeId = "AtcTeam";
};

// A human player in an Around-the-clock match.
class AtcPlayer : public FamilyPlayer<AtcFamily> {
 public:
  using FamilyPlayer::FamilyPlayer;
};

// A computer opponent in an Around-the-clock match; `level` is its skill, 1 to 20.
class AtcBot : public FamilyBot<AtcFamily> {
 public:
  using FamilyBot::FamilyBot;
};

// A team in an Around-the-clock match: members in throwing order and the member whose turn it is.
class AtcTeam : public FamilyTeam<AtcFamily> {
 public:
  using FamilyTeam::FamilyTeam;
};

extern template class FamilyPlayer<AtcFamily>;
extern template class FamilyBot<AtcFamily>;
extern template class FamilyTeam<AtcFamily>;
extern template class DomainValue<AtcPlayer, FamilyPlayerData<AtcFamily>>;
extern template class DomainValue<AtcBot, FamilyBotData<AtcFamily>>;
extern template class DomainValue<AtcTeam, FamilyTeamData<AtcFamily>>;

}  // namespace qv
