/*
 * Carries MinAvgMaxSum's arithmetic over to domain records: each function unpacks its arguments
 * into plain optionals, computes there and builds one record under the first argument's id.
 */
#include "statistics/min_avg_max_fold.h"

#include <algorithm>

#include "statistics/min_avg_max_sum.h"

namespace qv {

bool isEmptyMinAvgMax(const MinAvgMax& record) { return !record->min && !record->avg && !record->max; }

MinAvgMax mergeMinAvgMax(const MinAvgMax& accumulated, const MinAvgMax& next) {
  MinAvgMaxSum sum = MinAvgMaxSum::of(accumulated);
  sum.merge(MinAvgMaxSum::of(next));
  return MinAvgMax(MinAvgMax::Args{.id = accumulated->id, .min = sum.min, .avg = sum.avg, .max = sum.max});
}

MinAvgMax averageMinAvgMax(const MinAvgMax& summed, std::int64_t count) {
  // Leaves before a new record is built, so an empty total keeps its uid as well.
  if (isEmptyMinAvgMax(summed)) return summed;
  const MinAvgMaxSum average = MinAvgMaxSum::of(summed).averaged(count);
  return MinAvgMax(
      MinAvgMax::Args{.id = summed->id, .min = average.min, .avg = average.avg, .max = average.max});
}

}  // namespace qv
