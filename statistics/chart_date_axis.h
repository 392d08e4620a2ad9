#pragma once

#include <vector>

#include "domain/value/date_time.h"
#include "statistics/date_range.h"

namespace qv {

// The date axis of a line chart over a range's days, where each point sits on its day's local midnight.

// The axis' ends: the range's first and last midnights with room on each side for their points' markers
// (a twenty-fifth of the span); a one-day range spans its day with the point in the middle.
struct DateAxisEnds {
  DateTime from;
  DateTime until;
  friend bool operator==(const DateAxisEnds&, const DateAxisEnds&) = default;
};
DateAxisEnds dateAxisEnds(const DateRange& range);

// The local midnights labelled on the axis while it shows `shown`, in order: every midnight of one step
// across the whole view, past the range's ends too when zoomed out, no two closer than a `maxLabels`-th
// of the view. The step is the shortest that keeps them so: every day, every 2, 3 or 5 days, every
// week or two (on Sundays, where the range picker starts its weeks), every 1, 2, 3 or 6 months (on month
// starts from January), or every 1, 2 or 5 times a power of ten years (on New Year's Day). Days count
// from the epoch's, so a label keeps its day while the view pans.
std::vector<DateTime> dateAxisLabelDays(const DateAxisEnds& shown, int maxLabels);

}  // namespace qv
