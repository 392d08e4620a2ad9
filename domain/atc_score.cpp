/*
 * Settles the defaults of the two Around-the-clock score values and ties each Data member to its
 * Args member. Both constructors turn optional Args into a complete data struct for DomainValue,
 * so an unset field gets its value once, at construction. AtcGameScore holds AtcScore visits in
 * its logs, and its copyWith goes back from data to Args and through the same constructor.
 */
#include "domain/atc_score.h"

#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

AtcScore::AtcScore() : AtcScore(Args{}) {}

// The defaults stand for three darts at target 1 without a hit, with an empty history. Nothing
// here compares hits, dartsUsed and history, so the caller passes them in step: hit, miss, hit is
// hits 2, dartsUsed 3 and history {1, 0, 1}.
AtcScore::AtcScore(Args args)
    : DomainValue(AtcScoreData{
          .id = args.id.value_or(0),
          .targetNum = args.targetNum.value_or(1),
          .hits = args.hits.value_or(0),
          .dartsUsed = args.dartsUsed.value_or(3),
          .history = std::move(args.history).value_or(std::vector<std::int64_t>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& AtcScore::schema() {
  static const auto table = detail::schema<AtcScoreData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("targetNum", &Data::targetNum, &Args::targetNum),
      detail::field("hits", &Data::hits, &Args::hits),
      detail::field("dartsUsed", &Data::dartsUsed, &Args::dartsUsed),
      detail::field("history", &Data::history, &Args::history), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

template class DomainValue<AtcScore, AtcScoreData>;

AtcGameScore::AtcGameScore() : AtcGameScore(Args{}) {}

AtcGameScore::AtcGameScore(Args args)
    : DomainValue(AtcGameScoreData{
          .id = args.id.value_or(0),
          .currentTarget = args.currentTarget.value_or(1),
          .dartsThrown = args.dartsThrown.value_or(0),
          .scoreLog = std::move(args.scoreLog).value_or(std::vector<AtcScore>{}),
          .legsAndSetsLogs =
              std::move(args.legsAndSetsLogs)
                  .value_or(OrderedMap<std::string, OrderedMap<std::string, std::vector<AtcScore>>>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .legsAndSetsWins =
              detail::valueOr(std::move(args.legsAndSetsWins), [&] { return LegsAndSetsWins(); }),
      }) {}

const auto& AtcGameScore::schema() {
  static const auto table = detail::schema<AtcGameScoreData, Args>(
      kTypeId, &detail::ensureAll<AtcScore, LegsAndSetsWins>, detail::field("id", &Data::id, &Args::id),
      detail::field("currentTarget", &Data::currentTarget, &Args::currentTarget),
      detail::field("dartsThrown", &Data::dartsThrown, &Args::dartsThrown),
      detail::field("scoreLog", &Data::scoreLog, &Args::scoreLog),
      detail::field("legsAndSetsLogs", &Data::legsAndSetsLogs, &Args::legsAndSetsLogs),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("legsAndSetsWins", &Data::legsAndSetsWins, &Args::legsAndSetsWins));
  return table;
}

// Starts from Args filled with this score's data, then lays the given changes over them. Since id
// and uid arrive already set, the constructor does not generate a new uid. With currentTarget 5
// and dartsThrown 9, a copy given only currentTarget 6 still has dartsThrown 9.
AtcGameScore AtcGameScore::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.currentTarget, copy.currentTarget);
  detail::take(args.dartsThrown, copy.dartsThrown);
  detail::take(args.scoreLog, copy.scoreLog);
  detail::take(args.legsAndSetsLogs, copy.legsAndSetsLogs);
  detail::take(args.legsAndSetsWins, copy.legsAndSetsWins);
  return AtcGameScore(std::move(args));
}

template class DomainValue<AtcGameScore, AtcGameScoreData>;

}  // namespace qv
