#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "repositories/x01/x01_agg_stats_repository.h"

namespace qv {

// The use cases of the aggregated X01 statistics, for players and for teams: each holds its
// repository and forwards one call (results and failures as told on X01AggStatsRepository).

template <class Participant>
struct SaveX01StatisticsParams {
  std::vector<Participant> participants;
  X01Game game;
  User user;
};
struct GetX01StatisticsParams {
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
struct CountX01StatisticsParams {
  std::int64_t userId = 0;
  int sortFlags = 0;
  FilterMap filters;
  GameType gameType = GameType::x01;
  std::int64_t gamePoints = 0;
};
struct DeleteX01StatisticsParams {
  std::vector<std::int64_t> ids;
};

using SaveX01PlayersStatisticsParams = SaveX01StatisticsParams<X01Player>;
using SaveX01TeamsStatisticsParams = SaveX01StatisticsParams<X01Team>;
using GetX01PlayersStatisticsParams = GetX01StatisticsParams;
using GetX01TeamsStatisticsParams = GetX01StatisticsParams;
using CountX01PlayersStatisticsParams = CountX01StatisticsParams;
using CountX01TeamsStatisticsParams = CountX01StatisticsParams;
using DeleteX01PlayersStatisticsParams = DeleteX01StatisticsParams;
using DeleteX01TeamsStatisticsParams = DeleteX01StatisticsParams;

template <class Repository>
class X01StatisticsUseCase {
 public:
  explicit X01StatisticsUseCase(std::shared_ptr<Repository> repository)
      : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<Repository> repository_;
};

template <class Repository, class Participant>
class SaveX01StatisticsUseCase : public X01StatisticsUseCase<Repository> {
 public:
  using X01StatisticsUseCase<Repository>::X01StatisticsUseCase;
  QFuture<void> call(const SaveX01StatisticsParams<Participant>& p) const {
    return this->repository_->saveGameStatistics(p.participants, p.game, p.user);
  }
};

template <class Repository>
class GetX01StatisticsUseCase : public X01StatisticsUseCase<Repository> {
 public:
  using X01StatisticsUseCase<Repository>::X01StatisticsUseCase;
  auto call(const GetX01StatisticsParams& p) const {
    AggStatsPageQuery query;
    query.sortFlags = p.sortFlags;
    query.filters = p.filters;
    query.offset = p.offset;
    query.limit = p.limit;
    query.gameType = GameType::x01;
    query.gamePoints = p.gamePoints;
    return this->repository_->findPage(query, p.userId);
  }
};

template <class Repository>
class CountX01StatisticsUseCase : public X01StatisticsUseCase<Repository> {
 public:
  using X01StatisticsUseCase<Repository>::X01StatisticsUseCase;
  QFuture<std::int64_t> call(const CountX01StatisticsParams& p) const {
    AggStatsCountQuery query;
    query.sortFlags = p.sortFlags;
    query.filters = p.filters;
    query.gameType = GameType::x01;
    query.gamePoints = p.gamePoints;
    return this->repository_->count(query, p.userId);
  }
};

template <class Repository>
class DeleteX01StatisticsUseCase : public X01StatisticsUseCase<Repository> {
 public:
  using X01StatisticsUseCase<Repository>::X01StatisticsUseCase;
  QFuture<void> call(const DeleteX01StatisticsParams& p) const {
    return this->repository_->deleteByIds(p.ids);
  }
};

template <class Repository>
class DeleteAllX01StatisticsUseCase : public X01StatisticsUseCase<Repository> {
 public:
  using X01StatisticsUseCase<Repository>::X01StatisticsUseCase;
  QFuture<void> call(const NoParams&) const { return this->repository_->deleteAll(); }
};

using SaveX01PlayersStatisticsUseCase = SaveX01StatisticsUseCase<X01PlayerAggStatsRepository, X01Player>;
using SaveX01TeamsStatisticsUseCase = SaveX01StatisticsUseCase<X01TeamAggStatsRepository, X01Team>;
using GetX01PlayersStatisticsUseCase = GetX01StatisticsUseCase<X01PlayerAggStatsRepository>;
using GetX01TeamsStatisticsUseCase = GetX01StatisticsUseCase<X01TeamAggStatsRepository>;
using CountX01PlayersStatisticsUseCase = CountX01StatisticsUseCase<X01PlayerAggStatsRepository>;
using CountX01TeamsStatisticsUseCase = CountX01StatisticsUseCase<X01TeamAggStatsRepository>;
using DeleteX01PlayersStatisticsUseCase = DeleteX01StatisticsUseCase<X01PlayerAggStatsRepository>;
using DeleteX01TeamsStatisticsUseCase = DeleteX01StatisticsUseCase<X01TeamAggStatsRepository>;
using DeleteAllX01PlayersStatisticsUseCase = DeleteAllX01StatisticsUseCase<X01PlayerAggStatsRepository>;
using DeleteAllX01TeamsStatisticsUseCase = DeleteAllX01StatisticsUseCase<X01TeamAggStatsRepository>;

}  // namespace qv
