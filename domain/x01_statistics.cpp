/*
 * Builds the statistics record of an X01 participant from smaller values: min/average/max figures,
 * hit and attempt counts, and the score and checkout intervals. Counters start at 0, and nested
 * values that are not given are created fresh, so a new record can be read at once. The classes
 * share one pattern: a constructor that fills defaults, a field table, and an explicit
 * instantiation matching the class. Readers pick a figure by enum through the index operators,
 * while changes produce new values. No averages or totals are computed here except the sum of two
 * hit counts; callers supply finished figures.
 */
#include "domain/x01_statistics.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

MinAvgMax::MinAvgMax() : MinAvgMax(Args{}) {}

// Unlike the counters in the other classes, min, avg and max get no default of 0 here, which keeps
// "nothing recorded yet" apart from a real 0.
MinAvgMax::MinAvgMax(Args args)
    : DomainValue(MinAvgMaxData{
          .id = args.id.value_or(0),
          .min = std::move(args.min),
          .avg = std::move(args.avg),
          .max = std::move(args.max),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// The static table is built on the first call and shared by later ones, so the returned reference
// stays valid. Its return type is deduced from the body, which is why it comes before copyWith.
const auto& MinAvgMax::schema() {
  static const auto table = detail::schema<MinAvgMaxData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("min", &Data::min, &Args::min), detail::field("avg", &Data::avg, &Args::avg),
      detail::field("max", &Data::max, &Args::max), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// The three figures are replaced separately and are not compared with each other, so a caller who
// passes a new max must also pass the avg that goes with it.
MinAvgMax MinAvgMax::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.min, copy.min);
  detail::take(args.avg, copy.avg);
  detail::take(args.max, copy.max);
  return MinAvgMax(std::move(args));
}

template class DomainValue<MinAvgMax, MinAvgMaxData>;

HitAttempts::HitAttempts() : HitAttempts(Args{}) {}

// Both counts are stored as given; nothing here compares hit with attempts.
HitAttempts::HitAttempts(Args args)
    : DomainValue(HitAttemptsData{
          .id = args.id.value_or(0),
          .hit = args.hit.value_or(0),
          .attempts = args.attempts.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& HitAttempts::schema() {
  static const auto table = detail::schema<HitAttemptsData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("hit", &Data::hit, &Args::hit),
      detail::field("attempts", &Data::attempts, &Args::attempts),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// Adds the counts of two records, not their rates: 2 of 5 plus 1 of 3 gives 3 of 8. The result
// takes the id of the left operand, so swapping the operands gives the same counts but may give
// another id.
HitAttempts operator+(const HitAttempts& a, const HitAttempts& b) {
  // No uid is passed, so the constructor generates a new one and the sum shares its uid with
  // neither operand.
  return HitAttempts({.id = a->id, .hit = a->hit + b->hit, .attempts = a->attempts + b->attempts});
}

template class DomainValue<HitAttempts, HitAttemptsData>;

ScoreIntervals::ScoreIntervals() : ScoreIntervals(Args{}) {}

// Each count is independent and the constructor does no sorting of scores into intervals; the
// caller decides which one a visit belongs to.
ScoreIntervals::ScoreIntervals(Args args)
    : DomainValue(ScoreIntervalsData{
          .id = args.id.value_or(0),
          .s0 = args.s0.value_or(0),
          .s1_29 = args.s1_29.value_or(0),
          .s30_59 = args.s30_59.value_or(0),
          .s60_99 = args.s60_99.value_or(0),
          .s100_139 = args.s100_139.value_or(0),
          .s140_179 = args.s140_179.value_or(0),
          .s180 = args.s180.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& ScoreIntervals::schema() {
  static const auto table = detail::schema<ScoreIntervalsData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("s0", &Data::s0, &Args::s0), detail::field("s1_29", &Data::s1_29, &Args::s1_29),
      detail::field("s30_59", &Data::s30_59, &Args::s30_59),
      detail::field("s60_99", &Data::s60_99, &Args::s60_99),
      detail::field("s100_139", &Data::s100_139, &Args::s100_139),
      detail::field("s140_179", &Data::s140_179, &Args::s140_179),
      detail::field("s180", &Data::s180, &Args::s180), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

// Reads one interval's count by enum, so that callers can loop over the intervals without naming
// each member.
std::int64_t ScoreIntervals::operator[](X01ScoreIntervalsStatFields field) const {
  const auto& d = data();
  // The enum's numeric value is the index, so this order must match the order of the enumerators:
  // value 0 reads s0 and value 2 reads s30_59. Reordering either side alone would return the wrong
  // count without an error.
  const std::int64_t counts[] = {d.s0, d.s1_29, d.s30_59, d.s60_99, d.s100_139, d.s140_179, d.s180};
  // The index is not checked, so `field` must have a value from 0 to 6.
  return counts[static_cast<std::size_t>(field)];
}

template class DomainValue<ScoreIntervals, ScoreIntervalsData>;

CheckoutIntervals::CheckoutIntervals() : CheckoutIntervals(Args{}) {}

// Kept apart from ScoreIntervals: a finishing visit is not counted in both by anything here, so
// the caller must update each one.
CheckoutIntervals::CheckoutIntervals(Args args)
    : DomainValue(CheckoutIntervalsData{
          .id = args.id.value_or(0),
          .c39 = args.c39.value_or(0),
          .c40_69 = args.c40_69.value_or(0),
          .c70_99 = args.c70_99.value_or(0),
          .c100_129 = args.c100_129.value_or(0),
          .c130_169 = args.c130_169.value_or(0),
          .c170 = args.c170.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& CheckoutIntervals::schema() {
  static const auto table = detail::schema<CheckoutIntervalsData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("c39", &Data::c39, &Args::c39), detail::field("c40_69", &Data::c40_69, &Args::c40_69),
      detail::field("c70_99", &Data::c70_99, &Args::c70_99),
      detail::field("c100_129", &Data::c100_129, &Args::c100_129),
      detail::field("c130_169", &Data::c130_169, &Args::c130_169),
      detail::field("c170", &Data::c170, &Args::c170), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

std::int64_t CheckoutIntervals::operator[](X01CheckoutIntervalsStatFields field) const {
  const auto& d = data();
  // As with the score intervals, position stands for enum value: 0 reads c39 and 5, the highest
  // allowed, reads c170. A new interval needs its enumerator and its entry at the same position.
  const std::int64_t counts[] = {d.c39, d.c40_69, d.c70_99, d.c100_129, d.c130_169, d.c170};
  return counts[static_cast<std::size_t>(field)];
}

template class DomainValue<CheckoutIntervals, CheckoutIntervalsData>;

X01Statistics::X01Statistics() : X01Statistics(Args{}) {}

// Nested values are created only for arguments that were not given, and each default is a separate
// value. The date defaults to the moment of construction. first9dartsAvg is the exception among
// the averages: it gets no default and stays empty until someone supplies it.
X01Statistics::X01Statistics(Args args)
    : DomainValue(X01StatisticsData{
          .id = args.id.value_or(0),
          .rounds = args.rounds.value_or(0),
          .legsWon = args.legsWon.value_or(0),
          .setsWon = args.setsWon.value_or(0),
          .matchesWon = args.matchesWon.value_or(0),
          .breakOfThrow = args.breakOfThrow.value_or(0),
          .holdOfThrow = args.holdOfThrow.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .roundScore = detail::valueOr(std::move(args.roundScore), [&] { return MinAvgMax(); }),
          .first9dartsAvg = std::move(args.first9dartsAvg),
          .oneDartScore = detail::valueOr(std::move(args.oneDartScore), [&] { return MinAvgMax(); }),
          .dartsPerLeg = detail::valueOr(std::move(args.dartsPerLeg), [&] { return MinAvgMax(); }),
          .checkout = detail::valueOr(std::move(args.checkout), [&] { return MinAvgMax(); }),
          .hitAttempts = detail::valueOr(std::move(args.hitAttempts), [&] { return HitAttempts(); }),
          .scoreIntervals = detail::valueOr(std::move(args.scoreIntervals), [&] { return ScoreIntervals(); }),
          .checkoutIntervals =
              detail::valueOr(std::move(args.checkoutIntervals), [&] { return CheckoutIntervals(); }),
      }) {}

// The dependency list names the four nested value classes the fields below hold; a field of
// another value class would need its class added there.
const auto& X01Statistics::schema() {
  static const auto table = detail::schema<X01StatisticsData, Args>(
      kTypeId, &detail::ensureAll<MinAvgMax, HitAttempts, ScoreIntervals, CheckoutIntervals>,
      detail::field("id", &Data::id, &Args::id), detail::field("rounds", &Data::rounds, &Args::rounds),
      detail::field("legsWon", &Data::legsWon, &Args::legsWon),
      detail::field("setsWon", &Data::setsWon, &Args::setsWon),
      detail::field("matchesWon", &Data::matchesWon, &Args::matchesWon),
      detail::field("breakOfThrow", &Data::breakOfThrow, &Args::breakOfThrow),
      detail::field("holdOfThrow", &Data::holdOfThrow, &Args::holdOfThrow),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("date", &Data::date, &Args::date),
      detail::field("roundScore", &Data::roundScore, &Args::roundScore),
      detail::field("first9dartsAvg", &Data::first9dartsAvg, &Args::first9dartsAvg),
      detail::field("oneDartScore", &Data::oneDartScore, &Args::oneDartScore),
      detail::field("dartsPerLeg", &Data::dartsPerLeg, &Args::dartsPerLeg),
      detail::field("checkout", &Data::checkout, &Args::checkout),
      detail::field("hitAttempts", &Data::hitAttempts, &Args::hitAttempts),
      detail::field("scoreIntervals", &Data::scoreIntervals, &Args::scoreIntervals),
      detail::field("checkoutIntervals", &Data::checkoutIntervals, &Args::checkoutIntervals));
  return table;
}

// The uid and date are carried over from the source and cannot be changed here, so an updated
// record keeps its identity and its original time. Fields are not derived from one another:
// raising legsWon leaves dartsPerLeg as it was.
X01Statistics X01Statistics::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.rounds, copy.rounds);
  detail::take(args.legsWon, copy.legsWon);
  detail::take(args.setsWon, copy.setsWon);
  detail::take(args.matchesWon, copy.matchesWon);
  detail::take(args.breakOfThrow, copy.breakOfThrow);
  detail::take(args.holdOfThrow, copy.holdOfThrow);
  detail::take(args.roundScore, copy.roundScore);
  detail::take(args.first9dartsAvg, copy.first9dartsAvg);
  detail::take(args.oneDartScore, copy.oneDartScore);
  detail::take(args.dartsPerLeg, copy.dartsPerLeg);
  detail::take(args.checkout, copy.checkout);
  detail::take(args.hitAttempts, copy.hitAttempts);
  detail::take(args.scoreIntervals, copy.scoreIntervals);
  detail::take(args.checkoutIntervals, copy.checkoutIntervals);
  return X01Statistics(std::move(args));
}

// Returns the chosen figure as a variant, since some fields are plain counts and others whole
// values. Callers must be ready for std::monostate, which means there is no figure to show.
X01StatValue X01Statistics::operator[](X01StatsFields field) const {
  const auto& d = data();
  switch (field) {
    // This record has no field for the number of games, so it answers with the empty alternative
    // rather than 0.
    case X01StatsFields::gamesPlayed:
      return std::monostate{};
    case X01StatsFields::rounds:
      return d.rounds;
    case X01StatsFields::roundScore:
      return d.roundScore;
    case X01StatsFields::first9dartsAvg:
      // The optional is unwrapped here, so callers see either the average itself or the empty
      // alternative, never an optional inside the variant.
      if (d.first9dartsAvg) return *d.first9dartsAvg;
      return std::monostate{};
    case X01StatsFields::oneDartScore:
      return d.oneDartScore;
    case X01StatsFields::dartsPerLeg:
      return d.dartsPerLeg;
    case X01StatsFields::checkout:
      return d.checkout;
    case X01StatsFields::hitAttempts:
      return d.hitAttempts;
    case X01StatsFields::scoreIntervals:
      return d.scoreIntervals;
    case X01StatsFields::checkoutIntervals:
      return d.checkoutIntervals;
    case X01StatsFields::legsWon:
      return d.legsWon;
    case X01StatsFields::setsWon:
      return d.setsWon;
    case X01StatsFields::matchesWon:
      return d.matchesWon;
    case X01StatsFields::breakOfThrow:
      return d.breakOfThrow;
    case X01StatsFields::holdOfThrow:
      return d.holdOfThrow;
  }
  // Reached only for a value matching no case. Leaving out a default label lets compilers warn
  // when a new enumerator is not handled above.
  return std::monostate{};
}

template class DomainValue<X01Statistics, X01StatisticsData>;

}  // namespace qv
