#pragma once

#include <string_view>

#include "domain/atc_game.h"
#include "repositories/frame/games_repository.h"

namespace qv {

// The page of Around-the-clock games (see GamesQuery).
using AtcGamesPage = GamesPage<AtcGame>;

// The only road by which Around-the-clock games reach the store and come back (see GamesRepository
// and GamesQuery for results, failures and paging; filters are not read).
class AtcGamesRepository : public GamesRepository<AtcGame> {
 public:
  static constexpr std::string_view kTypeName = "AtcGamesRepository";

  // The same page as the statistics tables read it: each game's id, uid, status, date and winner,
  // and its participants with name, colour and match record only (no score logs, no set and leg
  // records, no team members). By default the whole games.
  virtual QFuture<AtcGamesPage> findStatisticsPage(const PageQuery& query, const User& user) {
    return findPage(query, user);
  }
};

}  // namespace qv
