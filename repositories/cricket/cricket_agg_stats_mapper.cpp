/*
 * Turns a cricket participant's match statistics into a stored row and gathers such rows into
 * totals per participant. toEntity makes a new row and lets update fill in the statistics, while
 * add goes the other way and files a row under its participant and day. One template serves
 * players and teams, told apart at compile time by whether the row has a playerUid.
 */
#include "repositories/cricket/cricket_agg_stats_mapper.h"

#include "domain/value/uid.h"
#include "repositories/cricket/cricket_statistics_entity_mapper.h"

namespace qv {

using namespace cricketmap;

// The uid, date, game uid and user are set only here. A later update leaves them alone, so a row
// stays tied to its game.
template <class Row, class Participant, class Aggregated>
Row CricketAggStatsMapper<Row, Participant, Aggregated>::toEntity(const Participant& participant,
                                                                  const CricketGame& game,
                                                                  const User& user) const {
  auto make = [&]() {
    if constexpr (requires { Row::playerUid; }) {
      return Row(typename Row::Args{.id = 0,
                                    .uid = generateUid(),
                                    .name = participant->name,
                                    .playerUid = participant->uid,
                                    .date = game->date,
                                    .gameUid = game->uid});
    } else {
      return Row(typename Row::Args{.id = 0,
                                    .uid = generateUid(),
                                    .name = participant->name,
                                    .teamUid = participant->uid,
                                    .date = game->date,
                                    .gameUid = game->uid});
    }
  };
  Row row = make();
  row.user.setTargetId(user->id);
  update(participant, row);
  return row;
}

template <class Row, class Participant, class Aggregated>
void CricketAggStatsMapper<Row, Participant, Aggregated>::update(const Participant& participant,
                                                                 Row& row) const {
  const CricketStatistics& match = participant->gameStatistics->matchStats;
  row.name = participant->name;
  if constexpr (requires { Row::playerUid; }) {
    row.playerUid = participant->uid;
  } else {
    row.teamUid = participant->uid;
  }
  row.color = participant->color;
  // The lambda sets the direction of the copy: here from the match to the row, in add from the row
  // to the arguments. Both use the same statsFields.
  statsFields(row, match.data(), [](auto& to, const auto& from) { to = from; });
  // Without the clear, a second update of the same row would add its targets to the old ones.
  row.targetNumbers.clear();
  addTargetRows(row, match);
}

template <class Row, class Participant, class Aggregated>
void CricketAggStatsMapper<Row, Participant, Aggregated>::add(OrderedMap<std::string, Aggregated>& items,
                                                              Row& row) const {
  using Days = OrderedMap<DateTime, std::vector<CricketStatistics>>;
  const std::string& key = participantUidOf(row);
  // A row without a participant uid cannot be grouped and is left out.
  if (key.empty()) return;
  // Days follow local time: games at 09:00 and 21:00 share one entry with two records, and one at
  // 00:30 the next morning starts another.
  const DateTime day = row.date.toLocal().startOfDay();
  CricketStatistics::Args args{.id = row.id, .date = row.date, .uid = row.gameUid};
  statsFields(row, args, [](const auto& from, auto& to) { to = from; });
  readTargets(row, args);
  CricketStatistics record(std::move(args));
  if (const Aggregated* item = items.get(key)) {
    // The day map is copied, extended and set back through copyWith. Only the statistics change,
    // so the id, name and colour stay those of the first row added for this participant, and the
    // order of the calls decides which those are.
    Days days = (*item)->aggregatedStatistics;
    std::vector<CricketStatistics> records;
    if (const auto* existing = days.get(day)) records = *existing;
    records.push_back(std::move(record));
    days.set(day, std::move(records));
    items.set(key, item->copyWith({.aggregatedStatistics = std::move(days)}));
  } else {
    typename Aggregated::Args made;
    made.id = row.id;
    made.name = row.name;
    made.uid = key;
    made.color = row.color;
    made.aggregatedStatistics = Days{{day, {record}}};
    items.set(key, Aggregated(std::move(made)));
  }
}

template class CricketAggStatsMapper<CricketPlayerAggStatsModel, CricketPlayer,
                                     CricketPlayerAggregatedStatistics>;
template class CricketAggStatsMapper<CricketTeamAggStatsModel, CricketTeam, CricketTeamAggregatedStatistics>;

}  // namespace qv
