#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "domain/family_game.h"
#include "domain/legs_and_sets_wins.h"
#include "domain/value/ordered_map.h"
#include "engines/match/legs_and_sets.h"
#include "engines/match/win_rules.h"

namespace qv {

// The flow of a match over any game family: who is to throw, who follows, who starts the next leg,
// and whether a set or the match is won. Templates over the family game (`FamilyGame<G>`, see
// domain/family_game.h) and its participant interface; pure functions, no I/O. Play order is the
// order of the game's participants map; "after" and "before" wrap around.

// A game's participants: uid -> participant, in play order.
template <class P>
using ParticipantMap = OrderedMap<std::string, P>;

// A participant's legs and sets won, whether its game score is one value or a variant of values.
template <class P>
LegsAndSetsWins legsAndSetsWinsOf(const P& participant) {
  const auto& score = participant.gameScore();
  using Score = std::decay_t<decltype(score)>;
  if constexpr (requires { std::variant_size<Score>::value; }) {
    return std::visit([](const auto& s) { return s->legsAndSetsWins; }, score);
  } else {
    return score->legsAndSetsWins;
  }
}

template <class P>
std::int64_t legsWonInSet(const P& participant, std::int64_t set) {
  return legsWonIn(legsAndSetsWinsOf(participant), set);
}

template <class P>
std::int64_t setsWon(const P& participant) {
  return static_cast<std::int64_t>(legsAndSetsWinsOf(participant)->sets.size());
}

// The participant whose turn it is, or nullptr when currentParticipantId names none.
template <class G>
const typename G::Participant* currentParticipant(const FamilyGame<G>& game) {
  return game->participants.get(game->currentParticipantId);
}

// The uid after `uid` in play order; the first one when `uid` is the last or names nobody; empty
// without participants.
template <class P>
std::string participantAfter(const ParticipantMap<P>& participants, const std::string& uid) {
  if (participants.empty()) return {};
  auto it = participants.find(uid);
  if (it == participants.end() || ++it == participants.end()) return participants.front().first;
  return it->first;
}

// The uid before `uid` in play order; the last one when `uid` is the first or names nobody; empty
// without participants.
template <class P>
std::string participantBefore(const ParticipantMap<P>& participants, const std::string& uid) {
  if (participants.empty()) return {};
  const auto it = participants.find(uid);
  if (it == participants.end() || it == participants.begin()) return participants.back().first;
  return std::prev(it)->first;
}

// The position of `uid` in play order, or -1.
template <class P>
std::int64_t participantPosition(const ParticipantMap<P>& participants, const std::string& uid) {
  const auto it = participants.find(uid);
  return it == participants.end() ? -1 : static_cast<std::int64_t>(std::distance(participants.begin(), it));
}

// The leg starter: the first participant with startedFirst; empty when none carries it.
template <class P>
std::string legStarter(const ParticipantMap<P>& participants) {
  for (const auto& [uid, participant] : participants) {
    if (participant.startedFirst()) return uid;
  }
  return {};
}

// Who starts the next leg: the participant after the leg starter, the first one when none carries
// the flag; empty without participants.
template <class P>
std::string nextLegStarter(const ParticipantMap<P>& participants) {
  if (participants.empty()) return {};
  const std::string starter = legStarter(participants);
  return starter.empty() ? participants.front().first : participantAfter(participants, starter);
}

// The most legs any participant won in the current set, and the second most (0 with one participant).
template <class G>
std::pair<std::int64_t, std::int64_t> topLegCountsInSet(const FamilyGame<G>& game) {
  std::int64_t best = 0;
  std::int64_t second = 0;
  for (const auto& [uid, participant] : game->participants) {
    const std::int64_t won = legsWonInSet(participant, game->settings->currentSet);
    if (won > best) {
      second = best;
      best = won;
    } else if (won > second) {
      second = won;
    }
  }
  return {best, second};
}

// Whether some participant has won the current set; with a two-legs difference, by a lead of two.
template <class G>
bool isSetWon(const FamilyGame<G>& game, SetWinTest test) {
  const auto [best, second] = topLegCountsInSet(game);
  const auto& settings = game->settings;
  if (!meetsWinTarget(settings->winType, settings->legs, best, test.firstTo)) return false;
  return !test.twoLegsDifference || best - second >= 2;
}

template <class G>
std::int64_t mostSetsWon(const FamilyGame<G>& game) {
  std::int64_t best = 0;
  for (const auto& [uid, participant] : game->participants) best = std::max(best, setsWon(participant));
  return best;
}

// Whether some participant has won the match.
template <class G>
bool isMatchWon(const FamilyGame<G>& game, FirstToTest firstTo) {
  const auto& settings = game->settings;
  return meetsWinTarget(settings->winType, settings->sets, mostSetsWon(game), firstTo);
}

// The first participant in play order with the most sets won; none without participants.
template <class G>
std::optional<typename G::Participant> mostSetsWinner(const FamilyGame<G>& game) {
  const std::int64_t best = mostSetsWon(game);
  for (const auto& [uid, participant] : game->participants) {
    if (setsWon(participant) == best) return participant;
  }
  return std::nullopt;
}

// The uids, in play order, whose legs won in the current set meet the set's target.
template <class G>
std::vector<std::string> setWinners(const FamilyGame<G>& game, FirstToTest firstTo) {
  const auto& settings = game->settings;
  std::vector<std::string> winners;
  for (const auto& [uid, participant] : game->participants) {
    if (meetsWinTarget(settings->winType, settings->legs, legsWonInSet(participant, settings->currentSet),
                       firstTo)) {
      winners.push_back(uid);
    }
  }
  return winners;
}

// Whether a match stands at its very start: set 1, leg 1, the first participant of the play order
// to throw and nothing in its log yet (`logIsEmpty` of a participant). Undo has nothing to take back
// then. `Game` is any family's game.
template <class Game, class LogIsEmpty>
bool isAtMatchStart(const Game& game, LogIsEmpty logIsEmpty) {
  const auto& settings = game->settings;
  if (settings->currentSet != 1 || settings->currentLeg != 1 || game->participants.empty()) return false;
  const auto& [firstUid, first] = *game->participants.begin();
  return firstUid == game->currentParticipantId && logIsEmpty(first);
}

}  // namespace qv
