/*
 * Takes the caption from the given L10n, hence in its language.
 */
#include "l10n/score_wins_label.h"

namespace qv {

std::string scoreWinsLabel(std::size_t groupIndex, const L10n& l10n) {
  return groupIndex == 0 ? l10n.score() : l10n.wins();
}

}  // namespace qv
