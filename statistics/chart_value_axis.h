#pragma once

namespace qv {

// A chart's plot clips a marker whose point sits on an axis' end: an axis runs on past its labelled
// ends by this share of their span, wider than half a marker on the narrowest plot.
inline constexpr int kChartMarkerRoomShare = 25;

// The value axis of a chart: labelled from 0 by `step` up to `top`, its ends at `min` and `max`.
struct ValueAxisScale {
  double min = 0;
  double max = 1;
  double step = 1;
  double top = 1;
  friend bool operator==(const ValueAxisScale&, const ValueAxisScale&) = default;
};

// The axis of values from 0 to `highest`. A share's labels stop at 100 %; other values' at the first
// round step (1, 2 or 5 times a power of ten, some four of them) at or above a tenth more than the highest,
// and at least 1. Where the values are drawn as markers (`markers`), the plot clips a marker whose point
// sits on a labelled end: the axis runs on past 0, and past a share's 100 %, by a twenty-fifth of its
// labels' span.
ValueAxisScale valueAxisScale(double highest, bool percent, bool markers);

}  // namespace qv
