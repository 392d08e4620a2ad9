#pragma once

#include <QFuture>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "repositories/frame/store_agg_stats_repository_definitions.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_agg_stats_sides.h"

namespace qv::testing {

// The X01 players' statistics over a real store, where reading the rows fails with `failure` (while
// it holds one) inside the page's or count's own transaction, as a failing disk or a store closing
// under the read fails it: every query of the rows meets it.
struct FailingReadsSide : X01PlayerAggStatsSide {
  static objectstore::Condition<Row> nameCondition(const FilterMap& filters) {
    if (failure) std::rethrow_exception(failure);
    return X01PlayerAggStatsSide::nameCondition(filters);
  }
  static inline std::exception_ptr failure;
};

class FailingReadsX01PlayerAggStatsRepository final
    : public StoreAggStatsRepository<FailingReadsSide, X01PlayerAggStatsRepository> {
 public:
  using StoreAggStatsRepository::StoreAggStatsRepository;
};

// The X01 players' statistics of another repository, where the count alone fails with
// `countFailure` (while it holds one) and every other call goes through.
class FailingCountX01PlayerAggStatsRepository final : public X01PlayerAggStatsRepository {
 public:
  explicit FailingCountX01PlayerAggStatsRepository(std::shared_ptr<X01PlayerAggStatsRepository> inner)
      : inner_(std::move(inner)) {}
  QFuture<void> saveGameStatistics(const std::vector<X01Player>& participants, const X01Game& game,
                                   const User& user) override {
    return inner_->saveGameStatistics(participants, game, user);
  }
  QFuture<AggStatsPage<X01PlayerAggregatedStatistics>> findPage(const AggStatsPageQuery& query,
                                                                std::int64_t userId) override {
    return inner_->findPage(query, userId);
  }
  QFuture<std::int64_t> count(const AggStatsCountQuery& query, std::int64_t userId) override {
    if (countFailure) return QtFuture::makeExceptionalFuture<std::int64_t>(countFailure);
    return inner_->count(query, userId);
  }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override {
    return inner_->deleteByIds(ids);
  }
  QFuture<void> deleteAll() override { return inner_->deleteAll(); }

  std::exception_ptr countFailure;

 private:
  std::shared_ptr<X01PlayerAggStatsRepository> inner_;
};

}  // namespace qv::testing
