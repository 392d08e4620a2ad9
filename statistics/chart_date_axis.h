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

// The days labelled on the axis while it shows `shown` (at most `maxLabels` labels fit across it), each
// the local midnight of a day of the range, in order. While the whole range is shown, the range's first
// and last days are labelled and the others spread as evenly as whole days allow; a narrower view (zoomed
// in or panned) labels every n-th day counted from the range's first, so that labels keep their days as
// the view moves.
std::vector<DateTime> dateAxisLabelDays(const DateRange& range, const DateAxisEnds& shown, int maxLabels);

}  // namespace qv
