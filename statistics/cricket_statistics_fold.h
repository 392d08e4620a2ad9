#pragma once

#include <span>

#include "domain/cricket_statistics.h"

namespace qv {

// Field-by-field sum of two per-number counters; nothing capped or averaged.
CricketTargetNumber addCricketTargetNumbers(const CricketTargetNumber& a, const CricketTargetNumber& b);

// One fold step: counters summed, per-number counters merged number by number (a number new to the
// total goes to the end). Keeps the total's id, uid and date.
CricketStatistics addCricketStatistics(const CricketStatistics& total, const CricketStatistics& record);

// Sets from legs, the match from sets, or a range of games: a new record (new uid, now) with the sums.
// An empty list gives a fresh record.
CricketStatistics foldCricketStatistics(std::span<const CricketStatistics> records);

}  // namespace qv
