#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "domain/value/participant_variant.h"
#include "domain/x01_player.h"

namespace qv {

// A participant's running X01 score: a team holds an X01TeamGameScore, players and bots an
// X01GameScore. Both have the same fields, so `std::visit` with a generic lambda reads either.
using AnyX01GameScore = std::variant<X01GameScore, X01TeamGameScore>;

// Any X01 participant: an X01Player, X01Bot or X01Team, held by value.
class IX01Participant : public ParticipantVariant<IX01Participant, X01Player, X01Bot, X01Team> {
 public:
  static constexpr std::string_view kTypeId = "IX01Participant";
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<AnyX01GameScore> gameScore = unset;
    Nullable<X01GameStatistics> gameStatistics = unset;
  };

  using ParticipantVariant::ParticipantVariant;

  AnyX01GameScore gameScore() const;
  // Copies through the participant's own class, so a bot keeps its level and a team its members.
  // A team takes only an X01TeamGameScore and a player or bot only an X01GameScore; another
  // throws std::invalid_argument.
  IX01Participant copyWith(Copy copy) const;

  static void ensureDependencies();
};

extern template class ParticipantVariant<IX01Participant, X01Player, X01Bot, X01Team>;

// True for a computer opponent.
inline bool isBotParticipant(const IX01Participant& participant) { return participant.isBot(); }

}  // namespace qv
