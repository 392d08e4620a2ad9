#pragma once

#include <string_view>

#include "domain/team.h"
#include "domain/user.h"
#include "repositories/participants/player_entity_mapper.h"
#include "store/schema/entities.h"

namespace qv {

// Converts a kept team with its members to its stored row and back; name, uid and colour travel
// both ways. Stateless; any thread, but a row read from the store must be converted inside the
// transaction it was read in (its members load lazily).
// - toEntity: a new row with the team's id and the user linked by id, its member list holding one
//   new player row per member in member order, each placed at its position in this team. Putting
//   the row stores the members that have no id yet and links every member to the team.
// - toDomain: the team with its members ordered by their position in this team (stable, so equal
//   positions keep the store's order).
class TeamEntityMapper {
 public:
  static constexpr std::string_view kTypeName = "TeamEntityMapper";

  TeamModel toEntity(const Team& team, const User& user) const;
  Team toDomain(TeamModel& row) const;

 private:
  PlayerEntityMapper players_;
};

}  // namespace qv
