#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace qv {

// The ring chosen on a dart pad; a single carries no multiplier.
enum class DartPadMultiplier { double_, treble };

// "D" for a double, "T" for a treble, "" for a single.
std::string dartMultiplierPrefix(std::optional<DartPadMultiplier> multiplier);

// The text of one dart as the app writes it: "T20", "D16", "Bull" (double 25), "25", "7", "0".
std::string dartLabel(int number, std::optional<DartPadMultiplier> multiplier = std::nullopt);

// The points of a dart-pad key: twice the number on a double, three times on a treble, except that a
// treble 25 counts as a single 25 (there is no treble bull); a miss (0) is 0 whatever the ring.
int dartValue(int number, std::optional<DartPadMultiplier> multiplier = std::nullopt);

// Case-insensitive patterns, made once per process; a dart text is classified by a match that starts at
// its first character (use isTrebleDartText / isDoubleDartText).
const std::regex& trebleDartPattern();
const std::regex& doubleDartPattern();

bool isTrebleDartText(std::string_view text);
bool isDoubleDartText(std::string_view text);

}  // namespace qv
