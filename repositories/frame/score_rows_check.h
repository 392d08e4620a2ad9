#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objectstore/errors.h"

namespace qv {

// What the checks of a stored game against its own rows share: the failure and the tests that read
// alike in every game. A game whose rows disagree was put together from rows of different saves
// (or lost some) and reads as damaged, never as a shorter or different game.

[[noreturn]] inline void scoreRowsDisagree(std::string_view game, const std::string& gameUid,
                                           const std::string& participant, const std::string& what) {
  throw objectstore::FormatError("stored " + std::string(game) + " game " + gameUid +
                                 ": the score of participant " + participant + " disagrees with itself (" +
                                 what + ")");
}

// A filed set's or leg's key as a number, as statistics are keyed; a key that is no number names none (-1).
inline std::int64_t legKeyNumber(const std::string& key) {
  std::int64_t number = -1;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() ? number : -1;
}

// A leg's statistics record counts the rounds of the log it was computed from, never more than the
// log stored with it holds: more means rounds were lost, the last ones too.
template <class Record>
void checkRecordRounds(std::string_view game, const std::string& gameUid, const std::string& participant,
                       const Record* record, std::size_t rounds, const std::string& leg) {
  if (record != nullptr && (*record)->rounds > static_cast<std::int64_t>(rounds))
    scoreRowsDisagree(game, gameUid, participant,
                      "leg " + leg + " holds " + std::to_string(rounds) + " rounds, its statistics count " +
                          std::to_string((*record)->rounds));
}

// A team's visit or dart names one of its members; none named is a participant of its own.
inline void checkThrowerInTeam(std::string_view game, const std::string& gameUid,
                               const std::string& participant, const std::vector<std::string>& members,
                               const std::string& thrower) {
  if (!members.empty() && !thrower.empty() &&
      std::find(members.begin(), members.end(), thrower) == members.end())
    scoreRowsDisagree(game, gameUid, participant, "a visit names " + thrower + ", who is not in the team");
}

}  // namespace qv
