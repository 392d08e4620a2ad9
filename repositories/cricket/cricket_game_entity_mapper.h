#pragma once

#include "domain/cricket_game.h"
#include "domain/user.h"
#include "store/schema/entities.h"

namespace qv {

// Converts a Cricket game to its graph of stored rows and back. Stateless; any thread, but a stored
// graph must be used inside the transaction it was read in (its links load lazily).
// - toEntity: a new, unstored graph (every row id 0, the user linked by id), participants numbered
//   in play order, team members with their "<team uid>_<position>" order, a team's current member
//   kept. Every dart of the logs is a row, a round's empty dart slots included, so a resumed log
//   keeps its three slots per round. Set and leg keys that are not decimal throw
//   RepositoryError(format).
// - update: rewrites a stored graph in memory. Game, settings, participants (matched by uid and
//   kind), game scores, wins, game statistics and match statistics are kept and rewritten (made
//   when missing); logs, sets and legs statistics and every target-number row are replaced by new
//   rows. Participants are never added or removed. A stored team member the game's team no longer
//   holds throws RepositoryError(noElement).
// - toDomain: the game back, participants by participant order (ties: players, bots, teams), team
//   members by their stored order, darts in the order written. A statistics record's first row
//   for number 0 is its total and every other row, a second 0 (misses) included, its per-number
//   map. Missing rows read as the domain defaults; an unknown stored enum name throws
//   MappingError, a bad legs text RepositoryError; score rows that disagree with each other (see
//   checkCricketScoresAgree), or rows other than those the game was saved with
//   (checkOwnedRowsStamp), throw RepositoryError(damaged). Not stored: the round being typed and
//   the counters with and without it.
// - readRowsStamp: the stamp a save of the graph gives, from the rows read below the row (after
//   toDomain, those it read), for a game stored before stamps.
class CricketGameEntityMapper {
 public:
  CricketGameModel toEntity(const CricketGame& game, const User& user) const;
  void update(const CricketGame& game, CricketGameModel& stored) const;
  CricketGame toDomain(CricketGameModel& row) const;
  std::int64_t readRowsStamp(CricketGameModel& row) const;
};

}  // namespace qv
