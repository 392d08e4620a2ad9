#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/enums.h"
#include "repositories/frame/repository_error.h"

namespace qv {

// What the checks of a stored game against its own rows share: the failure and the tests that read
// alike in every game. A game whose rows disagree was put together from rows of different saves
// (or lost some) and reads as damaged (RepositoryError(damaged)), never as a shorter or different game.

[[noreturn]] inline void scoreRowsDisagree(std::string_view game, const std::string& gameUid,
                                           const std::string& participant, const std::string& what) {
  throw RepositoryError(RepositoryErrorKind::damaged, "stored " + std::string(game) + " game " + gameUid +
                                                          ": the score of participant " + participant +
                                                          " disagrees with itself (" + what + ")");
}

[[noreturn]] inline void gameRowsDisagree(std::string_view game, const std::string& gameUid,
                                          const std::string& what) {
  throw RepositoryError(RepositoryErrorKind::damaged,
                        "stored " + std::string(game) + " game " + gameUid + ": " + what);
}

// A filed set's or leg's key as a number, as statistics are keyed; a key that is no number names none (-1).
inline std::int64_t legKeyNumber(const std::string& key) {
  std::int64_t number = -1;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
  return error == std::errc() && end == key.data() + key.size() ? number : -1;
}

// A filed leg by its set and leg numbers.
using FiledLeg = std::pair<std::int64_t, std::int64_t>;

inline std::string filedLegName(const FiledLeg& leg) {
  return std::to_string(leg.first) + "/" + std::to_string(leg.second);
}

// The legs a score has filed (its legs-and-sets logs by set, then leg key).
template <class Logs>
std::set<FiledLeg> filedLegsOf(const Logs& legsAndSetsLogs) {
  std::set<FiledLeg> out;
  for (const auto& [set, legs] : legsAndSetsLogs) {
    for (const auto& [leg, log] : legs) out.insert({legKeyNumber(set), legKeyNumber(leg)});
  }
  return out;
}

// One leg of a participant's score as the checks walk it: each filed leg, then the leg in play.
// `recorded` tells whether the leg's statistics record counts this very log: a filed leg's unless it
// is the leg in play (then the filed copy is an earlier pass's, the leg won and undone into), and the
// log in play while the match is on (a won match has filed its last leg).
template <class Log>
struct ScoreLeg {
  std::string set;
  std::string leg;
  std::string name;
  const Log& log;
  bool filed;
  bool recorded;
};

template <class Game, class Score, class F>
void forEachScoreLeg(const Game& game, const Score& score, F&& f) {
  using Log = std::remove_cvref_t<decltype(score->scoreLog)>;
  const bool inPlay = game->status != GameStatus::finished;
  const std::int64_t currentSet = game->settings->currentSet;
  const std::int64_t currentLeg = game->settings->currentLeg;
  for (const auto& [set, legs] : score->legsAndSetsLogs) {
    for (const auto& [leg, log] : legs) {
      const bool current = legKeyNumber(set) == currentSet && legKeyNumber(leg) == currentLeg;
      f(ScoreLeg<Log>{set, leg, set + "/" + leg, log, true, !inPlay || !current});
    }
  }
  f(ScoreLeg<Log>{std::to_string(currentSet), std::to_string(currentLeg), "in play", score->scoreLog, false,
                  inPlay});
}

// Every leg end files the leg of all participants (and team members) at once, and an undo into it
// takes it back from all of them: a row of a save from before or after another leg end files other
// legs than the game's first participant. While a leg is in play (`inPlay`), every filed leg lies
// before it; a won match starts over at the first leg, which it has filed.
inline void checkLegsFiledAlike(std::string_view game, const std::string& gameUid,
                                const std::string& participant, const std::set<FiledLeg>& filed,
                                const std::set<FiledLeg>& expected, const std::optional<FiledLeg>& inPlay) {
  if (filed != expected)
    scoreRowsDisagree(game, gameUid, participant,
                      "it has filed " + std::to_string(filed.size()) + " legs, another participant " +
                          std::to_string(expected.size()));
  if (!inPlay) return;
  for (const FiledLeg& leg : filed) {
    if (!(leg < *inPlay))
      scoreRowsDisagree(
          game, gameUid, participant,
          "leg " + filedLegName(leg) + " is filed, the game is at leg " + filedLegName(*inPlay));
  }
}

// A leg is in play only once the legs before it were filed: the first leg of every set before its
// set and every leg before it in its set. Settings of a save after a later leg end name a leg that
// no score row has reached. Throws at the first leg missing, so a stored leg number far past the
// filed ones costs no more than those.
inline void checkLegsBeforeInPlayFiled(std::string_view game, const std::string& gameUid,
                                       const std::set<FiledLeg>& filed, const FiledLeg& inPlay) {
  const auto check = [&](const FiledLeg& leg) {
    if (!filed.contains(leg))
      gameRowsDisagree(
          game, gameUid,
          "it is at leg " + filedLegName(inPlay) + ", and no participant has filed leg " + filedLegName(leg));
  };
  for (std::int64_t set = 1; set < inPlay.first; ++set) check({set, 1});
  for (std::int64_t leg = 1; leg < inPlay.second; ++leg) check({inPlay.first, leg});
}

// A finished game's winner has won the match in its statistics.
template <class Game>
void checkWinnerHasWon(std::string_view name, const Game& game) {
  if (game->status == GameStatus::finished && game->winner &&
      game->winner->gameStatistics()->matchStats->matchesWon < 1)
    scoreRowsDisagree(name, game->uid, game->winner->uid(), "the winner has not won the match");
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
