#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/objectstore/store.h"

namespace qv {

// Store work on the links between player rows and team rows, shared by the players and the teams
// repositories. Every function runs inside the caller's transaction (a write one for changes).
class TeamMembership {
 public:
  // The ids of the teams that hold any of the players, ascending, each only when it belongs to the
  // same user as the player it holds (and to `userId` when given); a team whose stored data is
  // damaged (isStoredDataDamage) is among them, whoever it belongs to. Any other failure reaches the
  // caller.
  static std::vector<std::int64_t> teamsHolding(objectstore::Store& store,
                                                const std::vector<std::int64_t>& playerIds,
                                                std::optional<std::int64_t> userId = std::nullopt);

  // Removes the teams; their members lose their order texts for them (the store drops the links).
  // Ids naming no row are passed over. A team whose stored data is damaged (isStoredDataDamage), or
  // whose list of members is, is removed all the same; a member whose row is damaged keeps it as
  // stored. Any other failure reaches the caller.
  static void removeTeams(objectstore::Store& store, const std::vector<std::int64_t>& teamIds);

  // The relation id of a player row's team links.
  static std::uint32_t relationId();
};

}  // namespace qv
