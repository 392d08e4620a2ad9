/*
 * Turns a dart's text into points: fixed words are matched first, then a leading letter sets the
 * factor for the number behind it.
 */
#include "engines/checkout/dart_text_scorer.h"

#include <charconv>

namespace qv {
namespace {

// The whole text must be a number; "20x" and an empty text give 0, so a lone "T" scores 0 as well.
int readInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

int DartTextScorer::points(std::string_view text) const {
  if (text == "MISS" || text == "0") return 0;
  if (text == "Bull") return 50;
  if (text == "25") return 25;
  if (!text.empty()) {
    switch (text.front()) {
      case 'T':
        return 3 * readInt(text.substr(1));
      case 'D':
        return 2 * readInt(text.substr(1));
      case 'S':
        return readInt(text.substr(1));
      default:
        break;
    }
  }
  return readInt(text);
}

}  // namespace qv
