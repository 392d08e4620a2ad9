#pragma once

#include <QFuture>
#include <cstdint>
#include <string_view>
#include <vector>

#include "domain/player.h"
#include "domain/user.h"
#include "repositories/frame/page_query.h"
#include "repositories/participants/participants_page.h"

namespace qv {

// The user's kept players. Every operation is one transaction on the store's worker; failures
// reach the caller through the future with the type they were raised with.
// - findPage / count: the user's players that the "name" column of the filter map selects (every
//   player of the user when it gives none), ordered by name ignoring case (sortFlags), equal names
//   by id, so paging by offset never skips or repeats a stored player. A player that cannot be read
//   (its row damaged) is logged, left out and counted in the page's `unreadable` (all of the user's,
//   whatever the filter: their names cannot be read); offset, limit and count count the players
//   that read. Any other failure reaches the caller.
// - findTeamPlayers: the user's players linked to the team, in their team order.
// - save: refused with PlayerNameExistsException when another player of the user bears the name
//   (spaces around it and letter case ignored); a player row that cannot be read bears no name.
//   Keeps the player's team links and team order. The user's aggregated statistics rows of that
//   name (case ignored) are bound to the player.
// - deleteByIds / deleteAll: the players, and with them the teams that hold any of them (only the
//   teams of the player's own user); the other members lose their links and order texts for those
//   teams. Ids naming no row are passed over. Statistics rows stay.
class PlayersRepository {
 public:
  static constexpr std::string_view kTypeName = "PlayersRepository";
  virtual ~PlayersRepository() = default;

  virtual QFuture<ParticipantsPage<Player>> findPage(const PageQuery& query, std::int64_t userId) = 0;
  virtual QFuture<std::int64_t> count(const CountQuery& query, std::int64_t userId) = 0;
  virtual QFuture<std::vector<Player>> findTeamPlayers(std::int64_t teamId, std::int64_t userId) = 0;
  virtual QFuture<Player> save(const Player& player, const User& user) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

}  // namespace qv
