#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "domain/player.h"
#include "domain/user.h"
#include "store/schema/entities.h"

namespace qv {

// Converts a kept player to its stored row and back; name, uid and colour travel both ways.
// Stateless; any thread.
// - toEntity: a new row with the player's id (0 = not stored yet), the given team order texts and
//   the user linked by id. Team links are not touched: they are kept by the store per row id.
// - toDomain: the player of a row.
class PlayerEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "PlayerEntityMapper";

  PlayerModel toEntity(const Player& player, std::vector<std::string> teamOrder, const User& user) const;
  Player toDomain(const PlayerModel& row) const;
};

}  // namespace qv
