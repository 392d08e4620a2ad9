/*
 * Settles the defaults and field tables of a single Around-the-clock statistics record and of the
 * per-match container built from such records. Creating a default container also creates records
 * for the match, the first set and the first leg, so each of these goes through the AtcStatistics
 * constructor and gets its own uid and date.
 */
#include "domain/atc_statistics.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

AtcStatistics::AtcStatistics() : AtcStatistics(Args{}) {}

// Counters and hitRate start at zero. The date and uid defaults are passed as functions because
// they differ per object: a record rebuilt from existing values must be given both, or it takes
// the current time and a new uid.
AtcStatistics::AtcStatistics(Args args)
    : DomainValue(AtcStatisticsData{
          .id = args.id.value_or(0),
          .rounds = args.rounds.value_or(0),
          .legsWon = args.legsWon.value_or(0),
          .setsWon = args.setsWon.value_or(0),
          .matchesWon = args.matchesWon.value_or(0),
          .dartsThrown = args.dartsThrown.value_or(0),
          .hitRate = args.hitRate.value_or(0.0),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// The table is a local static, built on the first call and shared by later ones. Its return type
// is deduced, so code that calls schema() has to come after this body.
const auto& AtcStatistics::schema() {
  static const auto table = detail::schema<AtcStatisticsData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("id", &Data::id, &Args::id),
      detail::field("rounds", &Data::rounds, &Args::rounds),
      detail::field("legsWon", &Data::legsWon, &Args::legsWon),
      detail::field("setsWon", &Data::setsWon, &Args::setsWon),
      detail::field("matchesWon", &Data::matchesWon, &Args::matchesWon),
      detail::field("dartsThrown", &Data::dartsThrown, &Args::dartsThrown),
      detail::field("hitRate", &Data::hitRate, &Args::hitRate),
      detail::field("date", &Data::date, &Args::date), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

template class DomainValue<AtcStatistics, AtcStatisticsData>;

AtcGameStatistics::AtcGameStatistics() : AtcGameStatistics(Args{}) {}

AtcGameStatistics::AtcGameStatistics(Args args)
    : DomainValue(AtcGameStatisticsData{
          .id = args.id.value_or(0),
          .matchStats = detail::valueOr(std::move(args.matchStats), [&] { return AtcStatistics(); }),
          .setsStats =
              detail::valueOr(std::move(args.setsStats),
                              [&] {
                                // Applies when setsStats is unset. The single entry lets a
                                // first-set lookup under "1" find a zeroed record.
                                return OrderedMap<std::string, AtcStatistics>{{"1", AtcStatistics()}};
                              }),
          .legsStats =
              detail::valueOr(std::move(args.legsStats),
                              [&] {
                                // The outer and inner maps both start with key "1", so
                                // legsStats["1"]["1"] is a record of its own, separate from the
                                // one in setsStats.
                                return OrderedMap<std::string, OrderedMap<std::string, AtcStatistics>>{
                                    {"1", OrderedMap<std::string, AtcStatistics>{{"1", AtcStatistics()}}}};
                              }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& AtcGameStatistics::schema() {
  static const auto table = detail::schema<AtcGameStatisticsData, Args>(
      kTypeId, &detail::ensureAll<AtcStatistics>, detail::field("id", &Data::id, &Args::id),
      detail::field("matchStats", &Data::matchStats, &Args::matchStats),
      detail::field("setsStats", &Data::setsStats, &Args::setsStats),
      detail::field("legsStats", &Data::legsStats, &Args::legsStats),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

template class DomainValue<AtcGameStatistics, AtcGameStatisticsData>;

}  // namespace qv
