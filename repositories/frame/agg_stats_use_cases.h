#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/page_query.h"

namespace qv {

// The use cases of one game type's aggregated statistics, for players and for teams, over its
// AggStatsRepository: each holds the repository and forwards one call (results and failures as
// told there). Get and Count turn their params into the repository's request with
// statisticsPageQuery(params) and statisticsCountQuery(params), which each game type defines for
// its params (found by argument-dependent lookup).

template <class Participant, class Game>
struct SaveStatisticsParams {
  std::vector<Participant> participants;
  Game game;
  User user;
};
struct DeleteStatisticsParams {
  std::vector<std::int64_t> ids;
};

template <class Repository>
class StatisticsUseCase {
 public:
  explicit StatisticsUseCase(std::shared_ptr<Repository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<Repository> repository_;
};

template <class Repository, class Participant, class Game>
class SaveStatisticsUseCase : public StatisticsUseCase<Repository> {
 public:
  using StatisticsUseCase<Repository>::StatisticsUseCase;
  QFuture<void> call(const SaveStatisticsParams<Participant, Game>& p) const {
    return this->repository_->saveGameStatistics(p.participants, p.game, p.user);
  }
};

template <class Repository, class Params>
class GetStatisticsUseCase : public StatisticsUseCase<Repository> {
 public:
  using StatisticsUseCase<Repository>::StatisticsUseCase;
  auto call(const Params& p) const { return this->repository_->findPage(statisticsPageQuery(p), p.userId); }
};

template <class Repository, class Params>
class CountStatisticsUseCase : public StatisticsUseCase<Repository> {
 public:
  using StatisticsUseCase<Repository>::StatisticsUseCase;
  QFuture<std::int64_t> call(const Params& p) const {
    return this->repository_->count(statisticsCountQuery(p), p.userId);
  }
};

template <class Repository>
class DeleteStatisticsUseCase : public StatisticsUseCase<Repository> {
 public:
  using StatisticsUseCase<Repository>::StatisticsUseCase;
  QFuture<void> call(const DeleteStatisticsParams& p) const { return this->repository_->deleteByIds(p.ids); }
};

template <class Repository>
class DeleteAllStatisticsUseCase : public StatisticsUseCase<Repository> {
 public:
  using StatisticsUseCase<Repository>::StatisticsUseCase;
  QFuture<void> call(const NoParams&) const { return this->repository_->deleteAll(); }
};

}  // namespace qv
