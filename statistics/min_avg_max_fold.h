#pragma once

#include <cstdint>

#include "domain/x01_statistics.h"

namespace qv {

// True when min, avg and max are all unset. Records are either empty or complete.
bool isEmptyMinAvgMax(const MinAvgMax& record);

// Adds `next` into a running total whose avg is the sum of the averages merged so far. Every value is
// rounded to one decimal at each merge; the result keeps the first argument's id and gets a new uid.
MinAvgMax mergeMinAvgMax(const MinAvgMax& accumulated, const MinAvgMax& next);

// The final triple of a running total: avg divided by `count` and every value rounded to one decimal. An
// empty total is returned as it is; an avg of 0 stays 0 without dividing.
MinAvgMax averageMinAvgMax(const MinAvgMax& summed, std::int64_t count);

}  // namespace qv
