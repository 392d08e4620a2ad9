#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/enums.h"
#include "domain/user.h"
#include "domain/x01_aggregated_statistics.h"
#include "domain/x01_game.h"
#include "repositories/frame/page_query.h"

namespace qv {

class DatabaseHolderContract;

// A page or count request of aggregated statistics: the rows of one game type and start score.
struct AggStatsPageQuery : PageQuery {
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
struct AggStatsCountQuery : CountQuery {
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};

// The aggregated X01 statistics rows of players (and team members) or of teams: one row per user,
// game uid (compared without regard to case), start score and participant uid, with seven child
// records. Every operation is one transaction on the store's worker.
// - saveGameStatistics: rewrites the game's rows in place from the participant with the same uid
//   (first in the list), or makes one row per participant when the game has none yet. A failure is
//   logged at level error and the future completes without a value.
// - findPage: the user's rows of the start score, "name" column filter applied, ordered by date
//   (sortFlags), grouped by participant uid (rows without one are left out); offset and limit count
//   participants, as count does. A failure while reading is logged and gives an empty map.
// - count: the number of distinct non-empty participant uids among those rows. A failure while
//   reading gives 0 (logged) for players and reaches the caller for teams.
// - deleteByIds: the rows and their child records; failures as for the save.
// - deleteAll: every row and child record; a failure reaches the caller.
template <class Aggregated, class Participant>
class X01AggStatsRepository {
 public:
  virtual ~X01AggStatsRepository() = default;
  virtual QFuture<void> saveGameStatistics(const std::vector<Participant>& participants, const X01Game& game,
                                           const User& user) = 0;
  virtual QFuture<OrderedMap<std::string, Aggregated>> findPage(const AggStatsPageQuery& query,
                                                                std::int64_t userId) = 0;
  virtual QFuture<std::int64_t> count(const AggStatsCountQuery& query, std::int64_t userId) = 0;
  virtual QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) = 0;
  virtual QFuture<void> deleteAll() = 0;
};

class X01PlayerAggStatsRepository : public X01AggStatsRepository<X01PlayerAggregatedStatistics, X01Player> {
 public:
  static constexpr std::string_view kTypeName = "X01PlayerAggStatsRepository";
};
class X01TeamAggStatsRepository : public X01AggStatsRepository<X01TeamAggregatedStatistics, X01Team> {
 public:
  static constexpr std::string_view kTypeName = "X01TeamAggStatsRepository";
};

// The store implementations; each reads the store from the holder on every call.
class X01PlayerAggStatsRepositoryImpl final : public X01PlayerAggStatsRepository {
 public:
  explicit X01PlayerAggStatsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder);
  QFuture<void> saveGameStatistics(const std::vector<X01Player>& participants, const X01Game& game,
                                   const User& user) override;
  QFuture<OrderedMap<std::string, X01PlayerAggregatedStatistics>> findPage(const AggStatsPageQuery& query,
                                                                           std::int64_t userId) override;
  QFuture<std::int64_t> count(const AggStatsCountQuery& query, std::int64_t userId) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
};

class X01TeamAggStatsRepositoryImpl final : public X01TeamAggStatsRepository {
 public:
  explicit X01TeamAggStatsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder);
  QFuture<void> saveGameStatistics(const std::vector<X01Team>& participants, const X01Game& game,
                                   const User& user) override;
  QFuture<OrderedMap<std::string, X01TeamAggregatedStatistics>> findPage(const AggStatsPageQuery& query,
                                                                         std::int64_t userId) override;
  QFuture<std::int64_t> count(const AggStatsCountQuery& query, std::int64_t userId) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
};

}  // namespace qv
