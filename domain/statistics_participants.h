#pragma once

#include <string>
#include <variant>
#include <vector>

#include "domain/value/ordered_map.h"

namespace qv {

// The kinds behind a participant interface `P` (a ParticipantVariant) and their family traits
// (domain/participant_kinds.h).
template <class P>
struct ParticipantKinds {
  using Player = std::variant_alternative_t<0, typename P::Kind>;
  using Bot = std::variant_alternative_t<1, typename P::Kind>;
  using Team = std::variant_alternative_t<2, typename P::Kind>;
  using Family = typename Player::Family;
};

// The players whose statistics a saved game keeps: the players in play order, then the members of
// every team in play and member order. Bots keep none.
template <class P>
std::vector<typename ParticipantKinds<P>::Player> statisticsPlayers(
    const OrderedMap<std::string, P>& participants) {
  std::vector<typename ParticipantKinds<P>::Player> players;
  for (const auto& [uid, participant] : participants) {
    if (const auto* player = participant.player()) players.push_back(*player);
  }
  for (const auto& [uid, participant] : participants) {
    if (const auto* team = participant.team()) {
      players.insert(players.end(), (*team)->players.begin(), (*team)->players.end());
    }
  }
  return players;
}

// The teams of a saved game, in play order.
template <class P>
std::vector<typename ParticipantKinds<P>::Team> statisticsTeams(
    const OrderedMap<std::string, P>& participants) {
  std::vector<typename ParticipantKinds<P>::Team> teams;
  for (const auto& [uid, participant] : participants) {
    if (const auto* team = participant.team()) teams.push_back(*team);
  }
  return teams;
}

}  // namespace qv
