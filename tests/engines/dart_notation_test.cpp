/*
 * Checks how a dart is written, valued and recognised as text, and how a participant's name is
 * shortened to initials. Both parts run through tables of inputs with their expected results.
 */
#include "engines/notation/dart_notation.h"

#include <gtest/gtest.h>

#include "engines/notation/participant_initials.h"

namespace qv {
namespace {

constexpr auto kDouble = DartPadMultiplier::double_;
constexpr auto kTreble = DartPadMultiplier::treble;

TEST(DartNotation, LabelAndPointsOfOneDart) {
  struct Case {
    int number;
    std::optional<DartPadMultiplier> multiplier;
    std::string label;
    int value;
  };
  // The bull has no treble, so 25 with a treble falls back to a plain 25, while its double is
  // written Bull and worth 50. A zero ignores its multiplier in both label and value.
  const std::vector<Case> cases = {
      {20, kTreble, "T20", 60}, {1, kDouble, "D1", 2},        {25, kDouble, "Bull", 50},
      {25, kTreble, "25", 25},  {25, std::nullopt, "25", 25}, {0, kDouble, "0", 0},
      {0, kTreble, "0", 0},     {7, std::nullopt, "7", 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dartLabel(c.number, c.multiplier), c.label) << c.label;
    EXPECT_EQ(dartValue(c.number, c.multiplier), c.value) << c.label;
  }
  EXPECT_EQ(dartMultiplierPrefix(kDouble), "D");
  EXPECT_EQ(dartMultiplierPrefix(kTreble), "T");
  EXPECT_EQ(dartMultiplierPrefix(std::nullopt), "");
}

TEST(DartNotation, TrebleAndDoublePatternsMatchFromTheStart) {
  struct Case {
    std::string text;
    bool treble;
    bool isDouble;
  };
  // Matching ignores case and is tied to the start of the text, so xT20 is neither. Bull counts as
  // a double with or without its D, and the S prefix rules it out.
  const std::vector<Case> cases = {
      {"T20", true, false},    {"t20", true, false},  {"TBull", true, false}, {"D16", false, true},
      {"d16", false, true},    {"Bull", false, true}, {"bULL", false, true},  {"DBull", false, true},
      {"SBull", false, false}, {"25", false, false},  {"20", false, false},   {"0", false, false},
      {"MISS", false, false},  {"", false, false},    {"xT20", false, false}, {"xD16", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isTrebleDartText(c.text), c.treble) << c.text;
    EXPECT_EQ(isDoubleDartText(c.text), c.isDouble) << c.text;
  }
  // Equal addresses show that the pattern is one shared object, not built anew on a call.
  EXPECT_EQ(&trebleDartPattern(), &trebleDartPattern());
}

TEST(ParticipantInitials, ByGraphemeCluster) {
  // Several words give the first cluster of the first and last word, a single word gives its first
  // two, and blank text gives a question mark. Some literals are split because a hex escape
  // swallows following hex digits: without the break, the d of dart would join the escape before
  // it. Two emoji joined by a zero-width joiner count as one cluster.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  anna \t maria   smith  ", "AS"},
      {"madonna", "MA"},
      {"x", "X"},
      {"   ", "?"},
      {"", "?"},
      {"\xF0\x9F\x8E\xAF"
       "dart",
       "\xF0\x9F\x8E\xAF"
       "D"},                               // emoji first
      {"e\xCC\x81lodie", "E\xCC\x81L"},    // e + combining acute stays whole
      {"\xC3\xA9mile zola", "\xC3\x89Z"},  // precomposed, upper-cased
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9 team", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9T"},
      {"stra\xC3\x9F"
       "e",
       "ST"},
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(participantInitials(name), initials) << name;
  struct Named {
    std::string name() const { return "ben"; }
  };
  const Named* absent = nullptr;
  Named present;
  // The pointer form accepts a type that merely has name(), and a null pointer is treated like a
  // blank name.
  EXPECT_EQ(participantInitials(absent), "?");
  EXPECT_EQ(participantInitials(&present), "BE");
}

}  // namespace
}  // namespace qv
