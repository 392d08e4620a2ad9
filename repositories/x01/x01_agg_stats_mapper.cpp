/*
 * Turns a participant's match figures into a row of aggregated statistics, and gathers stored rows
 * back into one item per participant. On the way in, toEntity builds a fresh row and update
 * refreshes one already stored. On the way out, add reads a row through toStatistics and files its
 * record by participant uid, start score and local day.
 */
#include "repositories/x01/x01_agg_stats_mapper.h"

#include "domain/value/uid.h"
#include "repositories/frame/plain_field_copy.h"
#include "repositories/x01/x01_statistics_entity_mapper.h"

namespace qv {

using namespace x01map;

// A row takes name and colour from the participant and its figures from the match statistics; its
// own uid, date, start score and game uid do not come from either.
template <class Row, class Participant, class Aggregated>
Row X01AggStatsMapper<Row, Participant, Aggregated>::toEntity(const Participant& participant,
                                                              const X01Game& game, const User& user) const {
  const X01Statistics& match = participant->gameStatistics->matchStats;
  auto row = makeRow<Row, field::uid>(participant);
  row.uid = generateUid();
  participantUidOf(row) = participant->uid;
  // The date is excluded from the copy because a row is dated by its game, not by the match
  // statistics.
  assignPlainFields<field::date>(row, match);
  row.date = game->date;
  row.gamePoints = game->settings->points;
  row.gameUid = game->uid;
  row.user.setTargetId(user->id);
  setNewChildren(row, match);
  return row;
}

template <class Row, class Participant, class Aggregated>
void X01AggStatsMapper<Row, Participant, Aggregated>::update(const Participant& participant, Row& row) const {
  const X01Statistics& match = participant->gameStatistics->matchStats;
  assignPlainFields(row, participant);
  participantUidOf(row) = participant->uid;
  // Excluding the date here keeps a saved row on the day toEntity gave it.
  assignPlainFields<field::date>(row, match);
  updateChildren(row, match);
}

template <class Row, class Participant, class Aggregated>
X01Statistics X01AggStatsMapper<Row, Participant, Aggregated>::toStatistics(Row& row) const {
  return readStatsRow(row);
}

template <class Row, class Participant, class Aggregated>
void X01AggStatsMapper<Row, Participant, Aggregated>::add(OrderedMap<std::string, Aggregated>& items,
                                                          Row& row) const {
  using Days = OrderedMap<DateTime, std::vector<X01Statistics>>;
  const std::string& key = participantUidOf(row);
  if (key.empty()) return;
  const DateTime day = row.date.toLocal().startOfDay();
  // Read before `items` is touched, so a row that throws here changes nothing.
  X01Statistics record = toStatistics(row);
  if (const Aggregated* item = items.get(key)) {
    // Works on copies and sets each level back. A second 501 row of the same day gives {501: {day:
    // [first, second]}}; a 301 row adds a key of its own.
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
    // Name and the other plain fields come from the first row met for the uid; later rows only add
    // records.
    typename Aggregated::Args args{.gamePoints = row.gamePoints};
    readPlainFields<field::uid>(row, args);
    args.uid = key;
    args.aggregatedStatistics = OrderedMap<std::int64_t, Days>{{row.gamePoints, Days{{day, {record}}}}};
    items.set(key, Aggregated(std::move(args)));
  }
}

template class X01AggStatsMapper<X01PlayerAggStatsModel, X01Player, X01PlayerAggregatedStatistics>;
template class X01AggStatsMapper<X01TeamAggStatsModel, X01Team, X01TeamAggregatedStatistics>;

}  // namespace qv
