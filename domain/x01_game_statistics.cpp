/*
 * Builds and copies the statistics of one participant at match, set and leg level. The three
 * levels are filled independently: setting one does not change the defaults of the others, and
 * nothing here adds legs up into sets or sets into the match. Whoever updates one level must
 * therefore pass the matching values for the others as well.
 */
#include "domain/x01_game_statistics.h"

#include "domain/value/domain_value_impl.h"
#include "domain/x01_statistics.h"

namespace qv {

X01GameStatistics::X01GameStatistics() : X01GameStatistics(Args{}) {}

X01GameStatistics::X01GameStatistics(Args args)
    : DomainValue(X01GameStatisticsData{
          .id = args.id.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .matchStats = detail::valueOr(std::move(args.matchStats), [&] { return X01Statistics(); }),
          .setsStats =
              detail::valueOr(std::move(args.setsStats),
                              [&] {
                                // This record is separate from the match record above: each
                                // X01Statistics() call makes a new value with its own uid and
                                // date.
                                return OrderedMap<std::string, X01Statistics>{{"1", X01Statistics()}};
                              }),
          .legsStats =
              detail::valueOr(std::move(args.legsStats),
                              [&] {
                                // The outer key is the set and the inner key the leg, so the first
                                // leg is read as ["1"]["1"].
                                return OrderedMap<std::string, OrderedMap<std::string, X01Statistics>>{
                                    {"1", OrderedMap<std::string, X01Statistics>{{"1", X01Statistics()}}}};
                              }),
      }) {}

const auto& X01GameStatistics::schema() {
  static const auto table = detail::schema<X01GameStatisticsData, Args>(
      kTypeId, &detail::ensureAll<X01Statistics>, detail::field("id", &Data::id, &Args::id),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("matchStats", &Data::matchStats, &Args::matchStats),
      detail::field("setsStats", &Data::setsStats, &Args::setsStats),
      detail::field("legsStats", &Data::legsStats, &Args::legsStats));
  return table;
}

X01GameStatistics X01GameStatistics::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.matchStats, copy.matchStats);
  detail::take(args.setsStats, copy.setsStats);
  detail::take(args.legsStats, copy.legsStats);
  return X01GameStatistics(std::move(args));
}

template class DomainValue<X01GameStatistics, X01GameStatisticsData>;

}  // namespace qv
