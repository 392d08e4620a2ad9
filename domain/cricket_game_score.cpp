/*
 * Settles the defaults, field table and copying of one participant's running Cricket score. The
 * state has two sides: the target counters and log of what has been entered, and the typed
 * counters and typedScore for the round still being entered. All of it sits in one value, so a
 * change goes through copyWith, which makes a new score and leaves the old one as it was.
 */
#include "domain/cricket_game_score.h"

#include "domain/cricket_score.h"
#include "domain/cricket_target_number.h"
#include "domain/cricket_typed_score.h"
#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

CricketGameScore::CricketGameScore() : CricketGameScore(Args{}) {}

// Both target maps start empty rather than filled with zeroed targets, so whoever starts a leg has
// to supply the entries. The log is empty and totalScore is 0.
CricketGameScore::CricketGameScore(Args args)
    : DomainValue(CricketGameScoreData{
          .id = args.id.value_or(0),
          .typedTargetNumbersStatus = std::move(args.typedTargetNumbersStatus)
                                          .value_or(OrderedMap<std::string, CricketTargetNumber>{}),
          .enteredTargetNumbersStatus = std::move(args.enteredTargetNumbersStatus)
                                            .value_or(OrderedMap<std::string, CricketTargetNumber>{}),
          .scoreLog = std::move(args.scoreLog).value_or(std::vector<std::optional<CricketScore>>{}),
          .totalScore = args.totalScore.value_or(0),
          .legsAndSetsLogs =
              std::move(args.legsAndSetsLogs)
                  .value_or(OrderedMap<std::string,
                                       OrderedMap<std::string, std::vector<std::optional<CricketScore>>>>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .legsAndSetsWins =
              detail::valueOr(std::move(args.legsAndSetsWins), [&] { return LegsAndSetsWins(); }),
          .typedScore = detail::valueOr(std::move(args.typedScore), [&] { return CricketTypedScore(); }),
      }) {}

// A new field has to be added to Data, Args and this table together. copyWith reads the current
// values through the table, so a field missing here would not be carried into the copy and would
// fall back to its default.
const auto& CricketGameScore::schema() {
  static const auto table = detail::schema<CricketGameScoreData, Args>(
      kTypeId, &detail::ensureAll<CricketTargetNumber, CricketScore, LegsAndSetsWins, CricketTypedScore>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("typedTargetNumbersStatus", &Data::typedTargetNumbersStatus,
                    &Args::typedTargetNumbersStatus),
      detail::field("enteredTargetNumbersStatus", &Data::enteredTargetNumbersStatus,
                    &Args::enteredTargetNumbersStatus),
      detail::field("scoreLog", &Data::scoreLog, &Args::scoreLog),
      detail::field("totalScore", &Data::totalScore, &Args::totalScore),
      detail::field("legsAndSetsLogs", &Data::legsAndSetsLogs, &Args::legsAndSetsLogs),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("legsAndSetsWins", &Data::legsAndSetsWins, &Args::legsAndSetsWins),
      detail::field("typedScore", &Data::typedScore, &Args::typedScore));
  return table;
}

// The fields are replaced one by one and nothing is derived from another. A caller that changes
// scoreLog must also pass the matching totalScore and target counters, or the copy keeps the old
// ones.
CricketGameScore CricketGameScore::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.typedTargetNumbersStatus, copy.typedTargetNumbersStatus);
  detail::take(args.enteredTargetNumbersStatus, copy.enteredTargetNumbersStatus);
  detail::take(args.scoreLog, copy.scoreLog);
  detail::take(args.totalScore, copy.totalScore);
  detail::take(args.legsAndSetsLogs, copy.legsAndSetsLogs);
  detail::take(args.legsAndSetsWins, copy.legsAndSetsWins);
  detail::take(args.typedScore, copy.typedScore);
  return CricketGameScore(std::move(args));
}

template class DomainValue<CricketGameScore, CricketGameScoreData>;

}  // namespace qv
