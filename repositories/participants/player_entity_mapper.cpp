/*
 * Copies the plain fields through the shared field-copy helpers and sets by hand what they do not
 * cover: the id, the team order texts and the user link.
 */
#include "repositories/participants/player_entity_mapper.h"

#include "repositories/frame/plain_field_copy.h"

namespace qv {

PlayerModel PlayerEntityMapper::toEntity(const Player& player, std::vector<std::string> teamOrder,
                                         const User& user) const {
  auto row = makeRow<PlayerModel>(player);
  row.id = player->id;
  row.teamOrder = std::move(teamOrder);
  row.user.setTargetId(user->id);
  return row;
}

Player PlayerEntityMapper::toDomain(const PlayerModel& row) const {
  return Player(plainArgs<Player::Args>(row));
}

}  // namespace qv
