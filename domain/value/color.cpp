/*
 * Picks a palette entry by random index; nextInt must return less than the palette's size.
 */
#include "domain/value/color.h"

#include "domain/value/random_source.h"

namespace qv {

Color randomParticipantColor() {
  return kParticipantColors[static_cast<std::size_t>(defaultRandom().nextInt(kParticipantColors.size()))];
}

}  // namespace qv
