/*
 * Keeps the cricket score while darts are typed and when a round is booked. Adding or removing a
 * dart moves the typed counter of its number, the total score and a typed slot, then the closed
 * flags are refreshed from those counters. Booking copies the typed state into the entered one,
 * appends the round to the log, and tests leg, set and match in that order, stopping at the first
 * that is not won. For a team the same step is made on the team and on its current player, with
 * points judged by the team's marks. Counters can also be rebuilt from a log.
 */
#include "engines/cricket/cricket_round_rules.h"

#include <algorithm>
#include <cctype>

#include "engines/match/legs_and_sets.h"
#include "engines/match/match_flow.h"

namespace qv {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which a non-ASCII byte can
    // be.
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

bool isTargetNumber(std::int64_t number) {
  return std::find(kCricketTargetNumbers.begin(), kCricketTargetNumbers.end(), number) !=
         kCricketTargetNumbers.end();
}

std::int64_t clampTo(std::int64_t value, std::int64_t low, std::int64_t high) {
  return std::clamp(value, low, high);
}

// A number without a counter reads as 0 marks, so it counts as still open for that participant.
std::int64_t typedTotal(const CricketGameScore& score, const std::string& key) {
  const auto* entry = score->typedTargetNumbersStatus.get(key);
  return entry ? (*entry)->total : 0;
}

// Points a dart of `marks` scores on a number with `before` marks.
std::int64_t pointsFor(std::int64_t number, std::int64_t before, std::int64_t marks) {
  if (number == 0) return 0;
  // Past the third mark the whole dart scores: a treble 20 on 3 marks gives 20 * 3 = 60.
  if (before >= 3) return number * marks;
  // The dart that passes the third mark scores just its surplus: a treble 20 on 2 marks makes 5,
  // so 20 * (5 - 3) = 40.
  if (before + marks > 3) return number * (before + marks - 3);
  return 0;
}

// The counter moved by one dart: `sign` +1 to count it, -1 to take it back.
CricketTargetNumber moved(const CricketTargetNumber& c, CricketDartKind kind, std::int64_t sign,
                          std::int64_t marks, std::int64_t points, std::int64_t toScore) {
  // Score, darts, total and marks to score are held at 0 or above; the three ring counts are not.
  // Exactly one ring count moves per dart, chosen by `kind`.
  return c.copyWith({.score = std::max<std::int64_t>(0, c->score + sign * points),
                     .darts = std::max<std::int64_t>(0, c->darts + sign),
                     .total = std::max<std::int64_t>(0, c->total + sign * marks),
                     .totalToScore = std::max<std::int64_t>(0, toScore),
                     .singles = c->singles + (kind == CricketDartKind::single ? sign : 0),
                     .doubles = c->doubles + (kind == CricketDartKind::doubleRing ? sign : 0),
                     .trebles = c->trebles + (kind == CricketDartKind::treble ? sign : 0)});
}

// A counted dart raises one ring count, so three zeros mean that no dart is left on the number.
bool isEmptyCounter(const CricketTargetNumber& c) {
  return c->singles == 0 && c->doubles == 0 && c->trebles == 0;
}

// Slots fill from dart1 upwards, so the highest filled one holds the latest dart. The pointer
// leads into `typed`, which must outlive its use; null means no dart is typed.
std::optional<CricketScore>* lastSlot(CricketTypedScoreData& typed) {
  if (typed.dart3) return &typed.dart3;
  if (typed.dart2) return &typed.dart2;
  if (typed.dart1) return &typed.dart1;
  return nullptr;
}

std::optional<CricketScore>* firstFreeSlot(CricketTypedScoreData& typed) {
  if (!typed.dart1) return &typed.dart1;
  if (!typed.dart2) return &typed.dart2;
  if (!typed.dart3) return &typed.dart3;
  return nullptr;
}

// isRoundFinished is derived afresh from the slots, so taking back the third dart also clears it.
CricketTypedScore typedFrom(const CricketTypedScoreData& d) {
  CricketTypedScore out;
  return out.copyWith({.dart1 = d.dart1,
                       .dart2 = d.dart2,
                       .dart3 = d.dart3,
                       .isRoundFinished = d.dart1.has_value() && d.dart2.has_value() && d.dart3.has_value()});
}

// The dart added to a score: counters moved under its number, the dart in the first free slot.
// `toScoreOf` gives the counter's new marks to score from the moved counter and the old one.
template <class ToScore>
CricketGameScore withDartAdded(const CricketGameScore& score, const CricketScore& stored, std::int64_t points,
                               ToScore toScoreOf) {
  const std::string key = std::to_string(stored->number);
  const auto kind = cricketDartKind(stored->label);
  const std::int64_t marks = cricketDartMarks(stored->label);
  auto counters = score->typedTargetNumbersStatus;
  const CricketTargetNumber before = counters.get(key) ? *counters.get(key) : CricketTargetNumber::zero();
  // The 0 is a placeholder: toScoreOf needs the moved counter, so the marks to score are filled in
  // by a second copy.
  auto after = moved(before, kind, 1, marks, points, 0);
  counters.set(key, after.copyWith({.totalToScore = toScoreOf(before, after)}));
  // firstFreeSlot is dereferenced unchecked, so the score passed in must have a free slot. addDart
  // checks this on the participant's score; a team member's slots have to keep in step with the
  // team's.
  CricketTypedScoreData typed = score->typedScore.data();
  *firstFreeSlot(typed) = stored;
  return score.copyWith({.typedTargetNumbersStatus = std::move(counters),
                         .totalScore = score->totalScore + points,
                         .typedScore = typedFrom(typed)});
}

// The last typed dart taken back with `points`; `toScoreOf` as above.
template <class ToScore>
CricketGameScore withDartRemoved(const CricketGameScore& score, const CricketScore& dart, std::int64_t points,
                                 ToScore toScoreOf) {
  const std::string key = std::to_string(dart->number);
  auto counters = score->typedTargetNumbersStatus;
  // Stays 0 when the number has no counter; the total score is then left alone, though the typed
  // slot is still cleared.
  std::int64_t taken = 0;
  if (const auto* before = counters.get(key)) {
    taken = points;
    auto after = moved(*before, cricketDartKind(dart->label), -1, cricketDartMarks(dart->label), points, 0);
    after = after.copyWith({.totalToScore = toScoreOf(*before, after)});
    // An emptied counter is removed and not kept at zero, which brings back the state before the
    // first dart on that number.
    if (isEmptyCounter(after)) {
      counters.remove(key);
    } else {
      counters.set(key, after);
    }
  }
  CricketTypedScoreData typed = score->typedScore.data();
  if (auto* slot = lastSlot(typed)) *slot = std::nullopt;
  return score.copyWith({.typedTargetNumbersStatus = std::move(counters),
                         .totalScore = score->totalScore - taken,
                         .typedScore = typedFrom(typed)});
}

CricketGame withParticipant(const CricketGame& game, const std::string& uid,
                            ICricketParticipant participant) {
  return game.copyWith({.participants = game->participants.with(uid, std::move(participant))});
}

ICricketParticipant withScore(const ICricketParticipant& participant, CricketGameScore score) {
  return participant.copyWith({.gameScore = std::move(score)});
}

// Order is kept and the other members pass through unchanged; if no uid matches, the result equals
// the old list.
template <class F>
std::vector<CricketPlayer> withMember(const CricketTeam& team, const std::string& uid, F change) {
  std::vector<CricketPlayer> members;
  for (const auto& member : team->players) members.push_back(member->uid == uid ? change(member) : member);
  return members;
}

// All three slots go into the log, empty ones included, so it grows in blocks of three, which
// memberLog depends on. The typed counters are copied and not reset, as the next round builds on
// them.
CricketGameScore committed(const CricketGameScore& score) {
  auto log = score->scoreLog;
  const auto& typed = score->typedScore;
  log.push_back(typed->dart1);
  log.push_back(typed->dart2);
  log.push_back(typed->dart3);
  return score.copyWith({.enteredTargetNumbersStatus = score->typedTargetNumbersStatus,
                         .scoreLog = std::move(log),
                         .typedScore = CricketTypedScore()});
}

CricketGameScore withWins(const CricketGameScore& score, LegsAndSetsWins wins) {
  return score.copyWith({.legsAndSetsWins = std::move(wins)});
}

// The round's wins on the participant; a team's members share the team's.
ICricketParticipant withParticipantWins(const ICricketParticipant& participant, const LegsAndSetsWins& wins) {
  if (const CricketTeam* team = participant.team()) {
    std::vector<CricketPlayer> members;
    for (const auto& member : (*team)->players) {
      members.push_back(member.copyWith({.gameScore = withWins(member->gameScore, wins)}));
    }
    return ICricketParticipant(
        team->copyWith({.gameScore = withWins((*team)->gameScore, wins), .players = members}));
  }
  return withScore(participant, withWins(participant.gameScore(), wins));
}

}  // namespace

// Labels decide the ring: "T20" is a treble, "D16" and exactly "Bull" are doubles, and anything
// else, such as "20" or an empty label, is a single.
CricketDartKind cricketDartKind(std::string_view label) {
  if (startsWithNoCase(label, "T")) return CricketDartKind::treble;
  if (startsWithNoCase(label, "D") || (label.size() == 4 && startsWithNoCase(label, "Bull")))
    return CricketDartKind::doubleRing;
  return CricketDartKind::single;
}

std::int64_t cricketDartMarks(std::string_view label) {
  switch (cricketDartKind(label)) {
    case CricketDartKind::treble:
      return 3;
    case CricketDartKind::doubleRing:
      return 2;
    case CricketDartKind::single:
      return 1;
  }
  // Reached just by a value the switch does not name; it keeps a return on that path.
  return 1;
}

// An empty memberUid takes in all darts of the log as one thrower's; otherwise just the darts
// carrying that playerId are counted.
CricketCounters rebuildMemberCounters(const CricketScoreLog& teamLog, const std::string& memberUid) {
  CricketCounters counters;
  for (std::int64_t number : kCricketTargetNumbers)
    counters.set(std::to_string(number), CricketTargetNumber::zero());
  // Marks of all throwers are summed here, in log order, because a member's points and marks to
  // score depend on what the team had before his dart.
  OrderedMap<std::int64_t, std::int64_t> teamTotals;
  for (const auto& entry : teamLog) {
    if (!entry) continue;
    const std::int64_t number = (*entry)->number;
    // Darts on other numbers are ignored, but 0 passes and gets a counter of its own that scores
    // nothing.
    if (number != 0 && !isTargetNumber(number)) continue;
    const std::int64_t marks = cricketDartMarks((*entry)->label);
    const std::int64_t before = teamTotals.get(number) ? *teamTotals.get(number) : 0;
    teamTotals.set(number, before + marks);
    const bool mine = memberUid.empty() || (*entry)->playerId == memberUid;
    if (!mine) continue;
    // The score stored with the dart wins over the computed one: pointsFor knows nothing of the
    // opponents, so it would give points to a dart that was stored with 0 because they had closed
    // the number.
    const std::int64_t points = number == 0 ? 0 : (*entry)->score.value_or(pointsFor(number, before, marks));
    const std::string key = std::to_string(number);
    const CricketTargetNumber counter = counters.get(key) ? *counters.get(key) : CricketTargetNumber::zero();
    // For the whole log this is the total beyond three, held at 0 by moved(). For one member it
    // adds up his marks beyond the team's third: with the team on 2, his treble adds 2; with the
    // team on 4, his double adds clamp(3, 0, 2) = 2.
    const std::int64_t toScore = memberUid.empty()
                                     ? counter->total + marks - 3
                                     : counter->totalToScore + clampTo(before + marks - 3, 0, marks);
    counters.set(key, moved(counter, cricketDartKind((*entry)->label), 1, marks, points, toScore));
  }
  return counters;
}

CricketCounters rebuildTargetCounters(const CricketScoreLog& scoreLog) {
  return rebuildMemberCounters(scoreLog, {});
}

CricketScoreLog memberLog(const CricketScoreLog& teamLog, const std::string& memberUid) {
  CricketScoreLog out;
  // Reads whole rounds of three; a shorter tail is left out, so of 7 entries the last is not read.
  // Adding 3 to `start` avoids the unsigned wrap that size() - 3 would have on a short log.
  for (std::size_t start = 0; start + 3 <= teamLog.size(); start += 3) {
    bool mine = false;
    // One dart with the member's id claims the whole round; a round of three empty slots belongs
    // to nobody and is skipped.
    for (std::size_t i = start; i < start + 3; ++i)
      mine = mine || (teamLog[i] && (*teamLog[i])->playerId == memberUid);
    if (!mine) continue;
    for (std::size_t i = start; i < start + 3; ++i) {
      if (teamLog[i]) {
        // The copy leaves out playerId, so the thrower can no longer be told from the resulting
        // log.
        out.push_back(CricketScore(CricketScore::Args{.id = (*teamLog[i])->id,
                                                      .number = (*teamLog[i])->number,
                                                      .label = (*teamLog[i])->label,
                                                      .value = (*teamLog[i])->value,
                                                      .score = (*teamLog[i])->score,
                                                      .index = (*teamLog[i])->index,
                                                      .uid = (*teamLog[i])->uid}));
      } else {
        // Empty slots are kept so that the member's log also stays in blocks of three.
        out.push_back(std::nullopt);
      }
    }
  }
  return out;
}

std::int64_t cricketPointsOf(const CricketCounters& counters) {
  std::int64_t sum = 0;
  for (const auto& [key, counter] : counters) sum += counter->score;
  return sum;
}

// Most darts close nothing: the game is copied only when a status changes.
CricketGame refreshCricketClosedStatuses(const CricketGame& game) {
  const auto& current = game->settings->targetNumbers;
  std::optional<OrderedMap<std::string, CricketTargetNumberStatus>> statuses;
  for (const auto& [key, status] : current) {
    // Closed means three typed marks by all participants, so a number can close, or open again
    // after a removal, before the round is booked. With no participants it would come out closed.
    bool closed = true;
    for (const auto& [uid, participant] : game->participants)
      closed = closed && typedTotal(participant.gameScore(), key) >= 3;
    if (closed == status->closed) continue;
    // The first change copies the map and later ones reuse that copy; the loop goes on over the
    // untouched original.
    if (!statuses) statuses = current;
    statuses->set(key, status.copyWith({.closed = closed}));
  }
  if (!statuses) return game;
  return game.copyWith({.settings = game->settings.copyWith({.targetNumbers = std::move(*statuses)})});
}

// Reads the stored flags and not the counters, so refreshCricketClosedStatuses must run first.
// Disabled numbers are passed over, and with none enabled the answer is false, or a game without
// targets would win a leg each round.
bool isCricketLegWon(const CricketGame& game) {
  bool anyEnabled = false;
  for (const auto& [key, status] : game->settings->targetNumbers) {
    if (!status->enabled) continue;
    anyEnabled = true;
    if (!status->closed) return false;
  }
  return anyEnabled;
}

bool isCricketSetWon(const CricketGame& game) { return isSetWon(game, SetWinTest{}); }

bool isCricketMatchWon(const CricketGame& game) { return isMatchWon(game, FirstToTest::equals); }

CricketGame EditCricketTypedDarts::addDart(const CricketGame& game, const CricketScore& dart) const {
  if (game->participants.empty()) return game;
  const ICricketParticipant& current = game->participants.at(game->currentParticipantId);
  const CricketGameScore& score = current.gameScore();
  // A fourth dart leaves the game as it is; withDartAdded relies on this for its free slot.
  if (score->typedScore->dart1 && score->typedScore->dart2 && score->typedScore->dart3) return game;

  const std::string key = std::to_string(dart->number);
  const std::int64_t marks = cricketDartMarks(dart->label);
  const auto* entry = score->typedTargetNumbersStatus.get(key);
  const std::int64_t before = entry ? (*entry)->total : 0;
  // Starts false for a lone participant: with nobody else to check, the loop would leave it true
  // and no dart could ever score.
  bool othersClosed = game->participants.size() > 1;
  for (const auto& [uid, other] : game->participants) {
    if (uid != current.uid()) othersClosed = othersClosed && typedTotal(other.gameScore(), key) >= 3;
  }
  // Without a counter this is the first dart on the number; from 0 marks even a treble only
  // reaches 3, so nothing is scored.
  const std::int64_t points = (!entry || othersClosed) ? 0 : pointsFor(dart->number, before, marks);
  const auto ownToScore = [](const CricketTargetNumber& old, const CricketTargetNumber& now) {
    return now->total >= 3 ? now->total - 3 : old->totalToScore;
  };

  if (const CricketTeam* team = current.team()) {
    const std::string& thrower = (*team)->currentPlayerId;
    // The thrower's id goes on the team's copy of the dart, which is how memberLog and
    // rebuildMemberCounters later find whose it was.
    const CricketScore teamDart = CricketTeamScore(dart.copyWith({.score = points}), thrower);
    // The part of this dart beyond the team's third mark: from 2 marks a treble gives clamp(2, 0,
    // 3) = 2, from 0 a single gives clamp(-2, 0, 1) = 0. It is credited to the thrower even if his
    // own total is below three.
    const std::int64_t beyondTeamThird = clampTo(before + marks - 3, 0, marks);
    auto members = withMember(*team, thrower, [&](const CricketPlayer& member) {
      return member.copyWith(
          {.gameScore = withDartAdded(member->gameScore, dart.copyWith({.score = points}), points,
                                      [&](const CricketTargetNumber& old, const CricketTargetNumber&) {
                                        return old->totalToScore + beyondTeamThird;
                                      })});
    });
    const auto teamScore = withDartAdded(score, teamDart, points, ownToScore);
    return refreshCricketClosedStatuses(
        withParticipant(game, current.uid(),
                        ICricketParticipant(team->copyWith({.gameScore = teamScore, .players = members}))));
  }
  // The points are stored in the dart itself, so removeLastDart can take back what was given,
  // including a 0 due to the others having closed.
  return refreshCricketClosedStatuses(withParticipant(
      game, current.uid(),
      withScore(current, withDartAdded(score, dart.copyWith({.score = points}), points, ownToScore))));
}

CricketGame EditCricketTypedDarts::removeLastDart(const CricketGame& game) const {
  if (game->participants.empty()) return game;
  const ICricketParticipant* current = currentParticipant(game);
  if (!current) return refreshCricketClosedStatuses(game);
  const CricketGameScore& score = current->gameScore();
  CricketTypedScoreData typed = score->typedScore.data();
  auto* slot = lastSlot(typed);
  if (!slot) return refreshCricketClosedStatuses(game);
  const CricketScore dart = **slot;
  const std::string key = std::to_string(dart->number);
  const std::int64_t marks = cricketDartMarks(dart->label);
  // This total still includes the dart being removed, unlike `before` in addDart.
  const std::int64_t totalNow = typedTotal(score, key);
  // A dart without a stored score is worked out backwards: for a treble 20 with 5 marks now,
  // clamp(2, 0, 3) = 2 marks scored, so 40 points, as pointsFor gives from 2 marks.
  const std::int64_t points =
      dart->number == 0 ? 0 : dart->score.value_or(dart->number * clampTo(totalNow - 3, 0, marks));
  const auto ownToScore = [](const CricketTargetNumber&, const CricketTargetNumber& now) {
    return std::max<std::int64_t>(0, now->total - 3);
  };

  if (const CricketTeam* team = current->team()) {
    // Equals the amount addDart added, since the total now is the earlier total plus this dart's
    // marks.
    const std::int64_t beyondTeamThird = clampTo(totalNow - 3, 0, marks);
    auto members = withMember(*team, (*team)->currentPlayerId, [&](const CricketPlayer& member) {
      // The member's own last dart is taken back, but with the points worked out for the team's; a
      // member with no typed dart stays unchanged.
      CricketTypedScoreData own = member->gameScore->typedScore.data();
      auto* ownSlot = lastSlot(own);
      if (!ownSlot) return member;
      return member.copyWith({.gameScore = withDartRemoved(
                                  member->gameScore, **ownSlot, points,
                                  [&](const CricketTargetNumber& old, const CricketTargetNumber&) {
                                    return std::max<std::int64_t>(0, old->totalToScore - beyondTeamThird);
                                  })});
    });
    const auto teamScore = withDartRemoved(score, dart, points, ownToScore);
    return refreshCricketClosedStatuses(
        withParticipant(game, current->uid(),
                        ICricketParticipant(team->copyWith({.gameScore = teamScore, .players = members}))));
  }
  return refreshCricketClosedStatuses(withParticipant(
      game, current->uid(), withScore(*current, withDartRemoved(score, dart, points, ownToScore))));
}

// Books the current participant's round and reports what it won. The current leg and set are not
// moved on and the counters not cleared here; that is left to the caller, who has the flags to go
// by.
ApplyCricketRoundResult ApplyCricketRound::call(const CricketGame& game) const {
  const ICricketParticipant* current = currentParticipant(game);
  if (!current) return {game};
  ICricketParticipant thrower = *current;
  if (const CricketTeam* team = current->team()) {
    auto members = withMember(*team, (*team)->currentPlayerId, [](const CricketPlayer& member) {
      return member.copyWith({.gameScore = committed(member->gameScore)});
    });
    thrower =
        ICricketParticipant(team->copyWith({.gameScore = committed((*team)->gameScore), .players = members}));
  } else {
    thrower = withScore(thrower, committed(thrower.gameScore()));
  }
  const std::int64_t set = game->settings->currentSet;
  const std::int64_t leg = game->settings->currentLeg;
  // The flags are refreshed before the leg test, which reads nothing else.
  CricketGame out = refreshCricketClosedStatuses(withParticipant(game, thrower.uid(), thrower));
  ApplyCricketRoundResult result{out};
  result.legWon = isCricketLegWon(out);
  if (!result.legWon) return result;

  auto wins = withLegResult(thrower.gameScore()->legsAndSetsWins, set, leg, true);
  // The new wins are written into the game before the set test, and again before the match test,
  // because both tests are given just the game.
  out = withParticipant(out, thrower.uid(), withParticipantWins(thrower, wins));
  result.setWon = isCricketSetWon(out);
  if (result.setWon) {
    // Builds on `wins`, which already holds the leg; `thrower` itself never received it, so
    // starting from its old wins would lose the leg.
    wins = withSetWon(wins, set);
    out = withParticipant(out, thrower.uid(), withParticipantWins(thrower, wins));
    result.matchWon = isCricketMatchWon(out);
  }
  result.game = refreshCricketClosedStatuses(out);
  return result;
}

}  // namespace qv
