#include "repositories/participants/player_entity_mapper.h"

namespace qv {

PlayerModel PlayerEntityMapper::toEntity(const Player& player, std::vector<std::string> teamOrder,
                                         const User& user) const {
  PlayerModel row(
      {.id = player->id, .uid = player->uid, .name = player->name, .teamOrder = std::move(teamOrder)});
  row.color = player->color;
  row.user.setTargetId(user->id);
  return row;
}

Player PlayerEntityMapper::toDomain(const PlayerModel& row) const {
  return Player({.name = row.name, .id = row.id, .uid = row.uid, .color = row.color});
}

}  // namespace qv
