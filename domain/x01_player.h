#pragma once

#include <cstdint>
#include <string_view>

#include "domain/participant_kinds.h"
#include "domain/x01_game_score.h"
#include "domain/x01_game_statistics.h"

namespace qv {

class X01Player;
class X01Bot;
class X01Team;
class IX01Participant;

// The types of the X01 family's participant kinds.
struct X01Family {
  using Player = X01Player;
  using Bot = X01Bot;
  using Team = X01Team;
  using Score = X01GameScore;
  using TeamScore = X01TeamGameScore;
  using Statistics = X01GameStatistics;
  using Participant = IX01Participant;
  // Stored type ids: must never change.
  static constexpr std::string_view kPlayerTypeId = "X01Player";
  static constexpr std::string_view kBotTypeId = "X01Bot";
  static constexpr std::string_view kTeamTypeId = "X01Team";
};

// A human player in an X01 match.
class X01Player : public FamilyPlayer<X01Family> {
 public:
  using FamilyPlayer::FamilyPlayer;
};

// A computer opponent in an X01 match; `level` is its skill, 1 to 20.
class X01Bot : public FamilyBot<X01Family> {
 public:
  using FamilyBot::FamilyBot;
};

// A team in an X01 match: members in throwing order and the uid of the member whose turn it is.
class X01Team : public FamilyTeam<X01Family> {
 public:
  using FamilyTeam::FamilyTeam;
};

extern template class FamilyPlayer<X01Family>;
extern template class FamilyBot<X01Family>;
extern template class FamilyTeam<X01Family>;
extern template class DomainValue<X01Player, FamilyPlayerData<X01Family>>;
extern template class DomainValue<X01Bot, FamilyBotData<X01Family>>;
extern template class DomainValue<X01Team, FamilyTeamData<X01Family>>;

}  // namespace qv
