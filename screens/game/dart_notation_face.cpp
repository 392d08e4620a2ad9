/*
 * Translates the ring numbers of the pads into the notation engine's multiplier and returns its
 * texts as QString.
 */
#include "screens/game/dart_notation_face.h"

#include <optional>

#include "engines/notation/dart_notation.h"

namespace qv {
namespace {

std::optional<DartPadMultiplier> multiplierOf(int ring) {
  if (ring == 1) return DartPadMultiplier::double_;
  if (ring == 2) return DartPadMultiplier::treble;
  return std::nullopt;
}

}  // namespace

QString DartNotationFace::dartLabel(int number, int ring) {
  // The qv:: is needed, as the plain name would find this class's own method.
  return QString::fromStdString(qv::dartLabel(number, multiplierOf(ring)));
}

QString DartNotationFace::prefix(int ring) {
  return QString::fromStdString(dartMultiplierPrefix(multiplierOf(ring)));
}

}  // namespace qv
