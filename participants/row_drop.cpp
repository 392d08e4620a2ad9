/*
 * Finds the row nearest to a dropped card in one pass over the row middles, after the QML entry
 * point has turned its loose values into optional numbers.
 */
#include "participants/row_drop.h"

#include <cmath>
#include <vector>

namespace qv {

int dropIndex(std::span<const std::optional<double>> rowMiddles, double droppedMiddle, int from) {
  int best = from;
  double bestDistance = INFINITY;
  for (std::size_t i = 0; i < rowMiddles.size(); ++i) {
    if (!rowMiddles[i]) continue;
    const double distance = std::abs(*rowMiddles[i] - droppedMiddle);
    // The strict comparison lets the first of two equally near rows win: middles 10 and 30 with a
    // drop at 20 give index 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = int(i);
    }
  }
  return best;
}

int RowDrop::dropIndex(const QVariantList& rowMiddles, qreal droppedMiddle, int from) const {
  std::vector<std::optional<double>> middles;
  middles.reserve(rowMiddles.size());
  for (const QVariant& middle : rowMiddles) {
    bool number = false;
    const double y = middle.toDouble(&number);
    // An unusable value still takes a slot, which keeps each index equal to its row number.
    middles.push_back(number && std::isfinite(y) ? std::optional(y) : std::nullopt);
  }
  return qv::dropIndex(middles, droppedMiddle, from);
}

}  // namespace qv
