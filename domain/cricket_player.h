#pragma once

#include <cstdint>
#include <string_view>

#include "domain/cricket_game_score.h"
#include "domain/cricket_statistics.h"
#include "domain/participant_kinds.h"

namespace qv {

class CricketPlayer;
class CricketBot;
class CricketTeam;
class ICricketParticipant;

// The types of the Cricket family's participant kinds.
struct CricketFamily {
  using Player = CricketPlayer;
  using Bot = CricketBot;
  using Team = CricketTeam;
  using Score = CricketGameScore;
  using TeamScore = CricketGameScore;
  using Statistics = CricketGameStatistics;
  using Participant = ICricketParticipant;
  // Stored type ids: must never change.
  static constexpr std::string_view kPlayerTypeId = "CricketPlayer";
  static constexpr std::string_view kBotTypeId = "CricketBot";
  static constexpr std::string_view kTeamTypeId = "CricketTeam";
};

// A human player in a Cricket match.
class CricketPlayer : public FamilyPlayer<CricketFamily> {
 public:
  using FamilyPlayer::FamilyPlayer;
};

// A computer opponent in a Cricket match; `level` is its skill, 1 to 20.
class CricketBot : public FamilyBot<CricketFamily> {
 public:
  using FamilyBot::FamilyBot;
  // A new bot named "Bot Level N"; throws std::out_of_range outside 1 to 20.
  static CricketBot withLevel(std::int64_t level);
};

// A team in a Cricket match: members in throwing order and the uid of the member whose turn it is.
class CricketTeam : public FamilyTeam<CricketFamily> {
 public:
  using FamilyTeam::FamilyTeam;
};

extern template class FamilyPlayer<CricketFamily>;
extern template class FamilyBot<CricketFamily>;
extern template class FamilyTeam<CricketFamily>;
extern template class DomainValue<CricketPlayer, FamilyPlayerData<CricketFamily>>;
extern template class DomainValue<CricketBot, FamilyBotData<CricketFamily>>;
extern template class DomainValue<CricketTeam, FamilyTeamData<CricketFamily>>;

}  // namespace qv
