/*
 * Computes the resting positions of a pager that shows two items side by side. The geometry works
 * on an offset that grows from the first item towards the last in either reading direction, and
 * offsetOf and contentXOf convert between it and the view's contentX. The setters signal only a
 * real change.
 */
#include "screens/game/participants_pager_scroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {
constexpr double kTolerance = 1.0;
constexpr int kNotch = 120;
}  // namespace

// Five items 100 wide can scroll to 300, which shows the last two. With two items or fewer the
// limit is 0, which also keeps the clamps' upper bound from falling below the lower one.
double ParticipantsPagerGeometry::maxOffset() const { return std::max(0.0, (count - 2) * itemWidth); }

int ParticipantsPagerGeometry::shownIndex() const {
  return highlightedIndex >= 0 && highlightedIndex < count ? highlightedIndex : 0;
}

bool ParticipantsPagerGeometry::highlightedInView(double offset) const {
  if (itemWidth <= 0) return true;
  const double left = shownIndex() * itemWidth;
  // At offset 100 with items 100 wide the window is 100 to 300: item 2 fits, item 3 does not. The
  // tolerance absorbs fractions of a pixel.
  return left >= offset - kTolerance && left + itemWidth <= offset + 2 * itemWidth + kTolerance;
}

double ParticipantsPagerGeometry::targetOffset(double offset, bool keepIfVisible) const {
  if (keepIfVisible && highlightedInView(offset)) return offset;
  return std::clamp(shownIndex() * itemWidth, 0.0, maxOffset());
}

double ParticipantsPagerGeometry::snapped(double offset) const {
  if (itemWidth <= 0) return 0;
  return std::clamp(std::round(offset / itemWidth) * itemWidth, 0.0, maxOffset());
}

double ParticipantsPagerGeometry::resized(double offset, double oldItemWidth) const {
  if (oldItemWidth <= 0) return snapped(offset);
  // The old width tells which item was at the edge: offset 200 at width 100 is item 2, which lies
  // at 300 once items are 150 wide.
  return std::clamp(std::round(offset / oldItemWidth) * itemWidth, 0.0, maxOffset());
}

double ParticipantsPagerGeometry::stepped(double offset, int steps) const {
  if (itemWidth <= 0) return 0;
  // Rounding comes before the step, so one step from 130 with items 100 wide lands on 200.
  return std::clamp((std::round(offset / itemWidth) + steps) * itemWidth, 0.0, maxOffset());
}

void ParticipantsPagerScroll::setCount(int count) {
  if (geometry_.count == count) return;
  geometry_.count = count;
  Q_EMIT changed();
}

void ParticipantsPagerScroll::setItemWidth(double width) {
  if (geometry_.itemWidth == width) return;
  geometry_.itemWidth = width;
  Q_EMIT changed();
}

void ParticipantsPagerScroll::setHighlightedIndex(int index) {
  if (geometry_.highlightedIndex == index) return;
  geometry_.highlightedIndex = index;
  Q_EMIT changed();
}

double ParticipantsPagerScroll::offsetOf(double contentX) const {
  // A mirrored horizontal list starts at -viewWidth and grows to the left.
  return rightToLeft_ ? -viewWidth_ - contentX : contentX;
}

// The same reflection as offsetOf, so each undoes the other: in a view 400 wide, offset 200 is
// contentX -600 and back.
double ParticipantsPagerScroll::contentXOf(double offset) const {
  return rightToLeft_ ? -viewWidth_ - offset : offset;
}

double ParticipantsPagerScroll::targetOffset(double offset, bool keepIfVisible) const {
  return geometry_.targetOffset(offset, keepIfVisible);
}

bool ParticipantsPagerScroll::drifted(double offset, double target, double threshold) const {
  return std::abs(offset - target) > threshold;
}

double ParticipantsPagerScroll::wheeled(double offset, int angleDeltaX, int angleDeltaY) {
  // Down and right move on; a horizontal turn in a mirrored list moves the other way.
  const int horizontal = rightToLeft_ ? angleDeltaX : -angleDeltaX;
  // A vertical turn wins; the horizontal one counts only when there is no vertical part.
  wheelRest_ += angleDeltaY != 0 ? -angleDeltaY : horizontal;
  // Small turns add up until they make a whole notch: four of 30 give one step. Division truncates
  // towards zero, so a rest of -150 gives one step back and leaves -30 for the next event.
  const int steps = wheelRest_ / kNotch;
  wheelRest_ -= steps * kNotch;
  return steps == 0 ? offset : geometry_.stepped(offset, steps);
}

}  // namespace qv
