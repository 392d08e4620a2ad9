#include "repositories/x01/x01_agg_stats_mapper.h"

#include "domain/value/uid.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv {

using namespace x01map;

template <class Row, class Participant, class Aggregated>
Row X01AggStatsMapper<Row, Participant, Aggregated>::toEntity(const Participant& participant,
                                                              const X01Game& game, const User& user) const {
  const X01Statistics& match = participant->gameStatistics->matchStats;
  auto make = [&]() {
    if constexpr (requires { Row::playerUid; }) {
      return Row(typename Row::Args{.id = 0,
                                    .uid = generateUid(),
                                    .name = participant->name,
                                    .playerUid = participant->uid,
                                    .color = participant->color,
                                    .rounds = match->rounds,
                                    .legsWon = match->legsWon,
                                    .setsWon = match->setsWon,
                                    .matchesWon = match->matchesWon,
                                    .breakOfThrow = match->breakOfThrow,
                                    .holdOfThrow = match->holdOfThrow,
                                    .first9dartsAvg = match->first9dartsAvg,
                                    .date = game->date,
                                    .gamePoints = game->settings->points,
                                    .gameUid = game->uid});
    } else {
      return Row(typename Row::Args{.id = 0,
                                    .uid = generateUid(),
                                    .name = participant->name,
                                    .teamUid = participant->uid,
                                    .color = participant->color,
                                    .rounds = match->rounds,
                                    .legsWon = match->legsWon,
                                    .setsWon = match->setsWon,
                                    .matchesWon = match->matchesWon,
                                    .breakOfThrow = match->breakOfThrow,
                                    .holdOfThrow = match->holdOfThrow,
                                    .first9dartsAvg = match->first9dartsAvg,
                                    .date = game->date,
                                    .gamePoints = game->settings->points,
                                    .gameUid = game->uid});
    }
  };
  Row row = make();
  row.user.setTargetId(user->id);
  setNewChildren(row, match);
  return row;
}

template <class Row, class Participant, class Aggregated>
void X01AggStatsMapper<Row, Participant, Aggregated>::update(const Participant& participant, Row& row) const {
  const X01Statistics& match = participant->gameStatistics->matchStats;
  row.name = participant->name;
  if constexpr (requires { Row::playerUid; }) {
    row.playerUid = participant->uid;
  } else {
    row.teamUid = participant->uid;
  }
  row.color = participant->color;
  row.rounds = match->rounds;
  row.legsWon = match->legsWon;
  row.setsWon = match->setsWon;
  row.matchesWon = match->matchesWon;
  row.breakOfThrow = match->breakOfThrow;
  row.holdOfThrow = match->holdOfThrow;
  row.first9dartsAvg = match->first9dartsAvg;
  updateChildren(row, match);
}

template <class Row, class Participant, class Aggregated>
X01Statistics X01AggStatsMapper<Row, Participant, Aggregated>::toStatistics(Row& row) const {
  return readStatsRow(row);
}

template <class Row, class Participant, class Aggregated>
const std::string& X01AggStatsMapper<Row, Participant, Aggregated>::participantUid(const Row& row) {
  return participantUidOf(row);
}

template <class Row, class Participant, class Aggregated>
OrderedMap<std::string, Aggregated> X01AggStatsMapper<Row, Participant, Aggregated>::group(
    std::vector<Row>& rows) const {
  using Days = OrderedMap<DateTime, std::vector<X01Statistics>>;
  OrderedMap<std::string, Aggregated> items;
  for (auto& row : rows) {
    const std::string& key = participantUid(row);
    if (key.empty()) continue;
    const DateTime day = row.date.toLocal().startOfDay();
    X01Statistics record = toStatistics(row);
    if (const Aggregated* item = items.get(key)) {
      auto byPoints = (*item)->aggregatedStatistics;
      Days days;
      if (const Days* existing = byPoints.get(row.gamePoints)) days = *existing;
      std::vector<X01Statistics> records;
      if (const auto* existing = days.get(day)) records = *existing;
      records.push_back(std::move(record));
      days.set(day, std::move(records));
      byPoints.set(row.gamePoints, std::move(days));
      items.set(key, item->copyWith({.aggregatedStatistics = std::move(byPoints)}));
    } else {
      typename Aggregated::Args args{.gamePoints = row.gamePoints};
      args.id = row.id;
      args.name = row.name;
      args.uid = key;
      args.color = row.color;
      args.aggregatedStatistics = OrderedMap<std::int64_t, Days>{{row.gamePoints, Days{{day, {record}}}}};
      items.set(key, Aggregated(std::move(args)));
    }
  }
  return items;
}

template class X01AggStatsMapper<X01PlayerAggStatsModel, X01Player, X01PlayerAggregatedStatistics>;
template class X01AggStatsMapper<X01TeamAggStatsModel, X01Team, X01TeamAggregatedStatistics>;

}  // namespace qv
