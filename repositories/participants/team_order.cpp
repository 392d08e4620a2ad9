/*
 * Writes and recognises the order texts in one format: all writing goes through one function and
 * all matching through one test, so a change of format must touch both.
 */
#include "repositories/participants/team_order.h"

#include <algorithm>
#include <charconv>

namespace qv {

namespace {

// The underscore must follow the uid directly, so "ab" matches "ab_1" but not "abc_1".
bool isForTeam(std::string_view text, std::string_view teamUid) {
  return text.size() > teamUid.size() && text.substr(0, teamUid.size()) == teamUid &&
         text[teamUid.size()] == '_';
}

}  // namespace

std::string teamOrderText(std::string_view teamUid, std::int64_t index) {
  std::string text(teamUid);
  text += '_';
  text += std::to_string(index);
  return text;
}

std::int64_t teamIndexOf(const std::vector<std::string>& teamOrder, std::string_view teamUid) {
  // Searched from the back, so with "ab_0" and "ab_3" present the answer is 3.
  const auto it = std::find_if(teamOrder.rbegin(), teamOrder.rend(),
                               [&](const std::string& text) { return isForTeam(text, teamUid); });
  if (it == teamOrder.rend()) return 0;
  const std::string_view digits = std::string_view(*it).substr(teamUid.size() + 1);
  std::int64_t index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The number must fill the rest of the text: "ab_3x", "ab_" and a value too large for 64 bits
  // all give 0.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return index;
}

void setTeamIndex(std::vector<std::string>& teamOrder, std::string_view teamUid, std::int64_t index) {
  const auto it = std::find_if(teamOrder.begin(), teamOrder.end(),
                               [&](const std::string& text) { return isForTeam(text, teamUid); });
  if (it != teamOrder.end()) {
    *it = teamOrderText(teamUid, index);
  } else {
    teamOrder.push_back(teamOrderText(teamUid, index));
  }
}

bool dropTeamIndex(std::vector<std::string>& teamOrder, std::string_view teamUid) {
  return std::erase_if(teamOrder, [&](const std::string& text) { return isForTeam(text, teamUid); }) > 0;
}

}  // namespace qv
