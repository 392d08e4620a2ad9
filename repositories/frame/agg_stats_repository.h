#pragma once

#include <QFuture>
#include <cstdint>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/agg_stats_page.h"

namespace qv {

// The aggregated statistics rows of one game type's players (and team members) or teams: one row
// per user, game uid and participant uid, with the child rows it owns. Every operation is one
// transaction on the store's worker.
// - saveGameStatistics: rewrites the game's rows in place from the participant with the same uid
//   (first in the list), or makes one row per participant when the game has none yet; a row
//   without its participant is kept as it is. A failure reaches the caller as a SaveFailedError
//   naming the game's statistics; nothing of it is written, and a save again of the same game
//   rewrites the same rows.
// - findPage: the user's rows, "name" column filter applied, ordered by name (sortFlags; letter case
//   ignored) and then a participant's rows by ascending date, grouped by participant uid in the order
//   of each one's first row (rows without one are left out); offset and limit count participants, as
//   count does, and a limit of 0 means no limit. A row that cannot be read (damaged) is logged,
//   counted in the page's `unreadable` and left out, and the other rows are read; any other failure
//   (a closed store, a failing disk) fails the page with its error.
// - count: the number of distinct non-empty participant uids among those rows that can be read; any
//   other failure fails the count with its error.
// - deleteByIds: the rows and their child rows; a failure reaches the caller, whose rows must stay.
// - deleteAll: every row and child row; a failure reaches the caller.
// The store implementation stands apart, in store_agg_stats_repository.h.
template <class AggregatedT, class ParticipantT, class GameT, class PageQ, class CountQ>
class AggStatsRepository {
 public:
  using Aggregated = AggregatedT;
  using Participant = ParticipantT;
  using Game = GameT;
  using PageRequest = PageQ;
  using CountRequest = CountQ;
  virtual ~AggStatsRepository() = default;
  virtual QFuture<void> saveGameStatistics(const std::vector<Participant>& participants, const Game& game,
                                           const User& user) = 0;
  virtual QFuture<AggStatsPage<Aggregated>> findPage(const PageQ& query, std::int64_t userId) = 0;
  virtual QFuture<std::int64_t> count(const CountQ& query, std::int64_t userId) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

}  // namespace qv
