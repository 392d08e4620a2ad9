#pragma once

#include "domain/user.h"
#include "domain/x01_game.h"
#include "store/schema/entities.h"

namespace qv {

// Converts an X01 game to its graph of stored rows and back. Stateless; any thread, but a stored
// graph must be used inside the transaction it was read in (its links load lazily).
// - toEntity: a new, unstored graph (every row id 0, the user linked by id), participants numbered
//   in play order, team members with their "<team uid>_<position>" order. Storing the root stores
//   the whole graph. Set and leg keys that are not decimal throw RepositoryError(format).
// - update: rewrites a stored graph in memory. Game, settings, participants (matched by uid and
//   kind), game scores, remaining scores, wins, game statistics and match statistics with their
//   children are kept and rewritten (made when missing); score logs, legs-and-sets logs and sets
//   and legs statistics are replaced by new rows. Participants are never added or removed. A stored
//   team member the game's team no longer holds throws RepositoryError(noElement).
// - toDomain: the game back, participants by participant order (ties: players, bots, teams), team
//   members by their stored order, visits in the order written. Missing rows read as the domain
//   defaults; an unknown stored enum name throws MappingError, a bad legs text RepositoryError; score
//   rows that disagree with each other (see checkX01ScoresAgree), or rows other than those the game
//   was saved with (checkOwnedRowsStamp), throw RepositoryError(damaged).
// - readRowsStamp: the stamp a save of the graph gives, from the rows read below the row (after
//   toDomain, those it read), for a game stored before stamps.
class X01GameEntityMapper {
 public:
  X01GameModel toEntity(const X01Game& game, const User& user) const;
  void update(const X01Game& game, X01GameModel& stored) const;
  X01Game toDomain(X01GameModel& row) const;
  std::int64_t readRowsStamp(X01GameModel& row) const;
};

}  // namespace qv
