/*
 * Writes a dart as text, scores it and recognises doubles and trebles in such text; the patterns
 * take their letters from dartMultiplierPrefix while dartLabel spells out its own, so both must
 * change together.
 */
#include "engines/notation/dart_notation.h"

namespace qv {
namespace {

constexpr std::string_view kBullText = "Bull";

bool matchesAtStart(const std::regex& pattern, std::string_view text) {
  // match_continuous pins the match to the first character; without it the "Bull" alternative,
  // which `^` does not cover, would also match in mid-text.
  return std::regex_search(text.begin(), text.end(), pattern, std::regex_constants::match_continuous);
}

}  // namespace

std::string dartMultiplierPrefix(std::optional<DartPadMultiplier> multiplier) {
  if (!multiplier) return "";
  return *multiplier == DartPadMultiplier::double_ ? "D" : "T";
}

std::string dartLabel(int number, std::optional<DartPadMultiplier> multiplier) {
  if (number != 0 && multiplier == DartPadMultiplier::double_) {
    return number == 25 ? std::string(kBullText) : "D" + std::to_string(number);
  }
  // A treble 25 falls through and is written "25", in step with the 25 points dartValue gives it.
  if (number != 0 && multiplier == DartPadMultiplier::treble && number != 25) {
    return "T" + std::to_string(number);
  }
  return std::to_string(number);
}

int dartValue(int number, std::optional<DartPadMultiplier> multiplier) {
  if (multiplier == DartPadMultiplier::double_) return 2 * number;
  if (multiplier == DartPadMultiplier::treble && number != 25) return 3 * number;
  return number;
}

const std::regex& trebleDartPattern() {
  // Built on the first call and then reused, as compiling a regex is costly.
  static const std::regex pattern("^([" + dartMultiplierPrefix(DartPadMultiplier::treble) + "])",
                                  std::regex::ECMAScript | std::regex::icase);
  return pattern;
}

const std::regex& doubleDartPattern() {
  static const std::regex pattern(
      "^([" + dartMultiplierPrefix(DartPadMultiplier::double_) + "])|(" + std::string(kBullText) + ")",
      std::regex::ECMAScript | std::regex::icase);
  return pattern;
}

bool isTrebleDartText(std::string_view text) { return matchesAtStart(trebleDartPattern(), text); }

bool isDoubleDartText(std::string_view text) { return matchesAtStart(doubleDartPattern(), text); }

}  // namespace qv
