/*
 * Builds, describes and copies the aggregated statistics rows of players and teams. Each
 * constructor turns an argument record into complete data, filling in what was left out. Each
 * schema ties a stored name to the matching data and argument members, and copyWith uses it to
 * turn existing data back into arguments, which then pass through the same constructor.
 */
#include "domain/x01_aggregated_statistics.h"

#include "domain/player.h"
#include "domain/value/domain_value_impl.h"
#include "domain/x01_statistics.h"

namespace qv {

// Given just 501 as gamePoints, the row gets id 0, an empty name, no statistics, and a newly
// generated uid and color. Those two defaults are passed as functions because they draw from the
// clock or a random source.
X01PlayerAggregatedStatistics::X01PlayerAggregatedStatistics(Args args)
    : DomainValue(X01PlayerAggregatedStatisticsData{
          .gamePoints = std::move(args.gamePoints).get(),
          .id = args.id.value_or(0),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .aggregatedStatistics =
              std::move(args.aggregatedStatistics)
                  .value_or(OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>{}),
      }) {}

// Built on the first call and shared afterwards. A new member needs an entry here as well as in
// the data, the arguments and the constructor; without it copyWith would treat the member as left
// out and give it the default. The return type is deduced, so this definition must stay above its
// uses.
const auto& X01PlayerAggregatedStatistics::schema() {
  static const auto table = detail::schema<X01PlayerAggregatedStatisticsData, Args>(
      kTypeId, &detail::ensureAll<X01Statistics>,
      detail::field("gamePoints", &Data::gamePoints, &Args::gamePoints),
      detail::field("id", &Data::id, &Args::id), detail::field("name", &Data::name, &Args::name),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("color", &Data::color, &Args::color),
      detail::field("aggregatedStatistics", &Data::aggregatedStatistics, &Args::aggregatedStatistics));
  return table;
}

X01PlayerAggregatedStatistics X01PlayerAggregatedStatistics::copyWith(Copy copy) const {
  // Starting from all the source's values keeps its uid and color; otherwise the constructor would
  // generate new ones.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.aggregatedStatistics, copy.aggregatedStatistics);
  return X01PlayerAggregatedStatistics(std::move(args));
}

template class DomainValue<X01PlayerAggregatedStatistics, X01PlayerAggregatedStatisticsData>;

// The initializers must follow the member order of the data struct, which here puts uid and color
// last, unlike the player's row.
X01TeamAggregatedStatistics::X01TeamAggregatedStatistics(Args args)
    : DomainValue(X01TeamAggregatedStatisticsData{
          .gamePoints = std::move(args.gamePoints).get(),
          .id = args.id.value_or(0),
          .name = std::move(args.name).value_or(std::string()),
          .players = std::move(args.players).value_or(std::vector<Player>{}),
          .aggregatedStatistics =
              std::move(args.aggregatedStatistics)
                  .value_or(OrderedMap<std::int64_t, OrderedMap<DateTime, std::vector<X01Statistics>>>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
      }) {}

// Player is among the types to initialize because the team row holds its members as whole Player
// values.
const auto& X01TeamAggregatedStatistics::schema() {
  static const auto table = detail::schema<X01TeamAggregatedStatisticsData, Args>(
      kTypeId, &detail::ensureAll<Player, X01Statistics>,
      detail::field("gamePoints", &Data::gamePoints, &Args::gamePoints),
      detail::field("id", &Data::id, &Args::id), detail::field("name", &Data::name, &Args::name),
      detail::field("players", &Data::players, &Args::players),
      detail::field("aggregatedStatistics", &Data::aggregatedStatistics, &Args::aggregatedStatistics),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("color", &Data::color, &Args::color));
  return table;
}

X01TeamAggregatedStatistics X01TeamAggregatedStatistics::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.aggregatedStatistics, copy.aggregatedStatistics);
  return X01TeamAggregatedStatistics(std::move(args));
}

// The header declares this instantiation extern, so other sources link to the one made here.
template class DomainValue<X01TeamAggregatedStatistics, X01TeamAggregatedStatisticsData>;

}  // namespace qv
