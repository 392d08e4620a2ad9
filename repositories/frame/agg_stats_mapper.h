#pragma once

#include <string>
#include <vector>

#include "domain/user.h"

namespace qv {

// The participant uid an aggregated-statistics row belongs to: `playerUid` of a player row,
// `teamUid` of a team row; writable through a non-const row.
template <class Row>
auto& participantUidOf(Row& row) {
  if constexpr (requires { row.playerUid; }) {
    return row.playerUid;
  } else {
    return row.teamUid;
  }
}

// True when the stored statistics row belongs to this participant of the game.
template <class Participant, class Row>
bool sameParticipantUid(const Participant& participant, const Row& row) {
  return participant->uid == participantUidOf(row);
}

// The shared part of the aggregated-statistics converters (CRTP over the converter, which has
// toEntity(participant, game, user)): one new row per participant, in list order.
template <class Derived, class Row, class Participant, class Game>
class AggStatsMapper {
 public:
  std::vector<Row> toEntities(const std::vector<Participant>& participants, const Game& game,
                              const User& user) const {
    std::vector<Row> rows;
    rows.reserve(participants.size());
    for (const auto& participant : participants) {
      rows.push_back(static_cast<const Derived&>(*this).toEntity(participant, game, user));
    }
    return rows;
  }
};

}  // namespace qv
