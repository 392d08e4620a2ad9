/*
 * Settles the defaults, field tables and copying of the player and team rows of aggregated Cricket
 * statistics. Both rows map a day to a list of CricketStatistics, and the team row also carries
 * its players and a current player id. The constructors fill in what the caller left unset, while
 * copyWith swaps the day map and carries the identity fields over.
 */
#include "domain/cricket_aggregated_statistics.h"

#include "domain/cricket_player.h"
#include "domain/cricket_statistics.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

CricketPlayerAggregatedStatistics::CricketPlayerAggregatedStatistics()
    : CricketPlayerAggregatedStatistics(Args{}) {}

// An unset color is picked by randomParticipantColor() and an unset uid by generateUid(). A row
// meant to stand for an existing player therefore needs both passed in, or it will not match that
// player.
CricketPlayerAggregatedStatistics::CricketPlayerAggregatedStatistics(Args args)
    : DomainValue(CricketPlayerAggregatedStatisticsData{
          .id = args.id.value_or(0),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .aggregatedStatistics = std::move(args.aggregatedStatistics)
                                      .value_or(OrderedMap<DateTime, std::vector<CricketStatistics>>{}),
      }) {}

const auto& CricketPlayerAggregatedStatistics::schema() {
  static const auto table = detail::schema<CricketPlayerAggregatedStatisticsData, Args>(
      kTypeId, &detail::ensureAll<CricketStatistics>, detail::field("id", &Data::id, &Args::id),
      detail::field("name", &Data::name, &Args::name), detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("aggregatedStatistics", &Data::aggregatedStatistics, &Args::aggregatedStatistics));
  return table;
}

// Goes through Args so that id, name, uid and color reach the constructor already set; otherwise
// the copy would get a new uid and a newly picked color. The given map replaces the old one as a
// whole, so to add a day the caller passes a map that also holds the earlier days.
CricketPlayerAggregatedStatistics CricketPlayerAggregatedStatistics::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.aggregatedStatistics, copy.aggregatedStatistics);
  return CricketPlayerAggregatedStatistics(std::move(args));
}

template class DomainValue<CricketPlayerAggregatedStatistics, CricketPlayerAggregatedStatisticsData>;

CricketTeamAggregatedStatistics::CricketTeamAggregatedStatistics()
    : CricketTeamAggregatedStatistics(Args{}) {}

// A new team has no players and an empty currentPlayerId. The id is not checked against players,
// so the caller keeps the two in step.
CricketTeamAggregatedStatistics::CricketTeamAggregatedStatistics(Args args)
    : DomainValue(CricketTeamAggregatedStatisticsData{
          .id = args.id.value_or(0),
          .name = std::move(args.name).value_or(std::string()),
          .currentPlayerId = std::move(args.currentPlayerId).value_or(std::string()),
          .players = std::move(args.players).value_or(std::vector<CricketPlayer>{}),
          .aggregatedStatistics = std::move(args.aggregatedStatistics)
                                      .value_or(OrderedMap<DateTime, std::vector<CricketStatistics>>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
      }) {}

// Unlike the player row, the team row nests two domain types, CricketPlayer and CricketStatistics,
// and both are named in ensureAll.
const auto& CricketTeamAggregatedStatistics::schema() {
  static const auto table = detail::schema<CricketTeamAggregatedStatisticsData, Args>(
      kTypeId, &detail::ensureAll<CricketPlayer, CricketStatistics>,
      detail::field("id", &Data::id, &Args::id), detail::field("name", &Data::name, &Args::name),
      detail::field("currentPlayerId", &Data::currentPlayerId, &Args::currentPlayerId),
      detail::field("players", &Data::players, &Args::players),
      detail::field("aggregatedStatistics", &Data::aggregatedStatistics, &Args::aggregatedStatistics),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("color", &Data::color, &Args::color));
  return table;
}

// Players and currentPlayerId are carried over along with the identity fields; changing them takes
// a new row built from Args.
CricketTeamAggregatedStatistics CricketTeamAggregatedStatistics::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.aggregatedStatistics, copy.aggregatedStatistics);
  return CricketTeamAggregatedStatistics(std::move(args));
}

template class DomainValue<CricketTeamAggregatedStatistics, CricketTeamAggregatedStatisticsData>;

}  // namespace qv
