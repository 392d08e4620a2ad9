/*
 * Builds and copies Cricket statistics: single records of counters, and the match, set and leg
 * records of one participant. The constructors fill in what the caller leaves out, so a default
 * record has zero counters, the current time and a new uid. Copies turn the source back into Args
 * through its schema, lay the changes over them and run the same constructor.
 * CricketGameStatistics contains CricketStatistics, which contains CricketTargetNumber, and the
 * schemas name their dependencies along that chain.
 */
#include "domain/cricket_statistics.h"

#include "domain/cricket_target_number.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

OrderedMap<std::int64_t, CricketTargetNumber> zeroCricketTargetCounters() {
  // The keys are listed because they have gaps: 7 or 21 has no entry, so a dart on such a number
  // has to be counted under 0.
  static const std::int64_t kKeys[] = {0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25};
  OrderedMap<std::int64_t, CricketTargetNumber> out;
  for (const std::int64_t key : kKeys) out.set(key, CricketTargetNumber::zero());
  return out;
}

CricketStatistics::CricketStatistics() : CricketStatistics(Args{}) {}

// The total is not worked out from the per-number counters. A caller who gives one without the
// other gets zeros for the missing one, so the two should be passed together to agree. The
// fallbacks are functions, so the clock and the uid generator need not run when values are
// supplied.
CricketStatistics::CricketStatistics(Args args)
    : DomainValue(CricketStatisticsData{
          .id = args.id.value_or(0),
          .rounds = args.rounds.value_or(0),
          .legsWon = args.legsWon.value_or(0),
          .setsWon = args.setsWon.value_or(0),
          .matchesWon = args.matchesWon.value_or(0),
          .singlesDoublesTreblesTotal = detail::valueOr(std::move(args.singlesDoublesTreblesTotal),
                                                        [&] { return CricketTargetNumber::zero(); }),
          .singlesDoublesTrebles = detail::valueOr(std::move(args.singlesDoublesTrebles),
                                                   [&] { return zeroCricketTargetCounters(); }),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& CricketStatistics::schema() {
  static const auto table = detail::schema<CricketStatisticsData, Args>(
      kTypeId, &detail::ensureAll<CricketTargetNumber>, detail::field("id", &Data::id, &Args::id),
      detail::field("rounds", &Data::rounds, &Args::rounds),
      detail::field("legsWon", &Data::legsWon, &Args::legsWon),
      detail::field("setsWon", &Data::setsWon, &Args::setsWon),
      detail::field("matchesWon", &Data::matchesWon, &Args::matchesWon),
      detail::field("singlesDoublesTreblesTotal", &Data::singlesDoublesTreblesTotal,
                    &Args::singlesDoublesTreblesTotal),
      detail::field("singlesDoublesTrebles", &Data::singlesDoublesTrebles, &Args::singlesDoublesTrebles),
      detail::field("date", &Data::date, &Args::date), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

CricketStatistics CricketStatistics::copyWith(Copy copy) const {
  // Starting from all schema fields carries id, date and uid over; without them the constructor
  // would stamp the copy with a new time and uid. A field added to the data must therefore be in
  // the schema too, or copies would lose it.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.rounds, copy.rounds);
  detail::take(args.legsWon, copy.legsWon);
  detail::take(args.setsWon, copy.setsWon);
  detail::take(args.matchesWon, copy.matchesWon);
  detail::take(args.singlesDoublesTreblesTotal, copy.singlesDoublesTreblesTotal);
  detail::take(args.singlesDoublesTrebles, copy.singlesDoublesTrebles);
  return CricketStatistics(std::move(args));
}

// The field decides which alternative the variant holds: an integer for the four counts, a
// CricketTargetNumber for the total, a map for the per-number counters. Callers must read the
// matching one.
CricketStatValue CricketStatistics::operator[](CricketStatsFields field) const {
  const auto& d = data();
  switch (field) {
    case CricketStatsFields::rounds:
      return d.rounds;
    case CricketStatsFields::legsWon:
      return d.legsWon;
    case CricketStatsFields::setsWon:
      return d.setsWon;
    case CricketStatsFields::matchesWon:
      return d.matchesWon;
    case CricketStatsFields::singlesDoublesTreblesTotal:
      return d.singlesDoublesTreblesTotal;
    case CricketStatsFields::singlesDoublesTrebles:
      return d.singlesDoublesTrebles;
  }
  // Reached for a value with no case above, so a field added to the enum without its own case
  // would read as the round count.
  return d.rounds;
}

template class DomainValue<CricketStatistics, CricketStatisticsData>;

CricketGameStatistics::CricketGameStatistics() : CricketGameStatistics(Args{}) {}

// With no arguments this builds three separate records, for the match, for key 1 and for keys 1/1.
// Each comes from its own constructor call and so has its own uid.
CricketGameStatistics::CricketGameStatistics(Args args)
    : DomainValue(CricketGameStatisticsData{
          .id = args.id.value_or(0),
          .matchStats = detail::valueOr(std::move(args.matchStats), [&] { return CricketStatistics(); }),
          .setsStats =
              detail::valueOr(std::move(args.setsStats),
                              [&] {
                                return OrderedMap<std::int64_t, CricketStatistics>{{1, CricketStatistics()}};
                              }),
          .legsStats = detail::valueOr(
              std::move(args.legsStats),
              [&] {
                // Two keys lead to a leg's record, and both start at 1, not 0.
                return OrderedMap<std::int64_t, OrderedMap<std::int64_t, CricketStatistics>>{
                    {1, OrderedMap<std::int64_t, CricketStatistics>{{1, CricketStatistics()}}}};
              }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& CricketGameStatistics::schema() {
  static const auto table = detail::schema<CricketGameStatisticsData, Args>(
      kTypeId, &detail::ensureAll<CricketStatistics>, detail::field("id", &Data::id, &Args::id),
      detail::field("matchStats", &Data::matchStats, &Args::matchStats),
      detail::field("setsStats", &Data::setsStats, &Args::setsStats),
      detail::field("legsStats", &Data::legsStats, &Args::legsStats),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

CricketGameStatistics CricketGameStatistics::copyWith(Copy copy) const {
  // The maps are replaced whole, not merged: to add a record under key 2 of setsStats, pass a map
  // that also holds the one under key 1.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.matchStats, copy.matchStats);
  detail::take(args.setsStats, copy.setsStats);
  detail::take(args.legsStats, copy.legsStats);
  return CricketGameStatistics(std::move(args));
}

template class DomainValue<CricketGameStatistics, CricketGameStatisticsData>;

}  // namespace qv
