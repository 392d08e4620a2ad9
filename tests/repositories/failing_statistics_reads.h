#pragma once

#include <exception>

#include "repositories/frame/store_agg_stats_repository_definitions.h"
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

}  // namespace qv::testing
