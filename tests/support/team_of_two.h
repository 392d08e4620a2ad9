#pragma once

#include <vector>

#include "domain/player.h"
#include "domain/team.h"

namespace qv::testing {

// A team of two new players, "First" and "Second", as the controller tests' matches with a team line it up.
inline Team pairOfNewPlayers() {
  return Team(Team::Args{.name = "Pair",
                         .players = std::vector<Player>{Player(Player::Args{.name = "First"}),
                                                        Player(Player::Args{.name = "Second"})}});
}

}  // namespace qv::testing
