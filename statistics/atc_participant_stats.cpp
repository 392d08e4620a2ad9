/*
 * Groups games into one row per player or team, with the match records filed under local calendar
 * days, and serves those rows filtered, sorted and paged. The public builders choose a row type
 * and a participant kind, and a shared template walks the games once, collecting into vectors
 * before filling the ordered maps. Paging filters first, then sorts and cuts, so an offset counts
 * filtered rows. Nothing is cached: each call works from its arguments alone.
 */
#include "statistics/atc_participant_stats.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace qv {
namespace {

// A stable 64-bit FNV-1a of the uid: the row id must not change between runs.
std::int64_t hashOf(const std::string& text) {
  // Unsigned arithmetic lets the multiplication wrap modulo 2^64; after the final cast an id can
  // be negative.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  return static_cast<std::int64_t>(hash);
}

// Works byte by byte. The unsigned char parameter matters because std::tolower is undefined for
// negative values other than EOF.
std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The rows are gathered in plain vectors and become maps once at the end: putting each record
// through the copy-on-write maps would copy all of a row's records for every game.
template <class Row, class Kind>
OrderedMap<std::string, Row> statsOf(const std::vector<AtcGame>& games) {
  struct Building {
    Row row;
    std::vector<std::pair<DateTime, std::vector<AtcStatistics>>> days;
  };
  std::vector<Building> building;
  // Holds positions in `building`, not pointers, because the vector may move its elements as it
  // grows.
  std::unordered_map<std::string, std::size_t> byUid;
  for (const AtcGame& game : games) {
    const DateTime day = game->date.toLocal().startOfDay();
    for (const auto& [uid, participant] : game->participants) {
      if (!std::holds_alternative<Kind>(participant.kind())) continue;
      // The size before the push is the index the new row will get, so a row must be pushed
      // exactly when isNew is true. For a known uid the stored index is left alone.
      const auto [at, isNew] = byUid.try_emplace(uid, building.size());
      if (isNew) {
        Row row;
        row.id = hashOf(uid);
        row.uid = uid;
        // Name and colour come from the first game met with this uid; later games do not update
        // them.
        row.name = participant.name();
        row.color = participant.color();
        building.push_back({std::move(row), {}});
      }
      auto& days = building[at->second].days;
      // Games come in date order, so a day is nearly always the last one met.
      auto ofDay = std::find_if(days.rbegin(), days.rend(), [&](const auto& d) { return d.first == day; });
      if (ofDay == days.rend()) {
        days.emplace_back(day, std::vector<AtcStatistics>());
        // Growing the vector may invalidate the iterator, so it is pointed afresh at the day just
        // added.
        ofDay = days.rbegin();
      }
      const bool won = game->winner && game->winner->uid() == uid;
      const AtcStatistics& match = participant.gameStatistics()->matchStats;
      // The record is rebuilt because two fields change: the win comes from the game's winner, and
      // the date becomes the local midnight used as the day key. A game without a winner counts as
      // 0.
      ofDay->second.push_back(AtcStatistics(AtcStatistics::Args{.id = match->id,
                                                                .rounds = match->rounds,
                                                                .legsWon = match->legsWon,
                                                                .setsWon = match->setsWon,
                                                                .matchesWon = won ? 1 : 0,
                                                                .dartsThrown = match->dartsThrown,
                                                                .hitRate = match->hitRate,
                                                                .date = day,
                                                                .uid = match->uid}));
    }
  }
  OrderedMap<std::string, Row> rows;
  for (auto& [row, days] : building) {
    for (auto& [day, records] : days) row.aggregatedStatistics.set(day, std::move(records));
    // The key is copied out first, since the row that owns it is moved in the same call.
    std::string uid = row.uid;
    rows.set(std::move(uid), std::move(row));
  }
  return rows;
}

}  // namespace

OrderedMap<std::string, AtcPlayerStats> atcPlayerStats(const std::vector<AtcGame>& games) {
  return statsOf<AtcPlayerStats, AtcPlayer>(games);
}

OrderedMap<std::string, AtcTeamStats> atcTeamStats(const std::vector<AtcGame>& games) {
  return statsOf<AtcTeamStats, AtcTeam>(games);
}

// Only the row's name is lower-cased here: "ann" finds "Anna", while "Ann" would find nothing.
template <class Row>
std::vector<Row> atcStatsFiltered(const OrderedMap<std::string, Row>& rows, const std::string& nameFilter) {
  std::vector<Row> kept;
  for (const auto& [uid, row] : rows) {
    if (nameFilter.empty() || lowerCased(row.name).find(nameFilter) != std::string::npos) kept.push_back(row);
  }
  return kept;
}

template <class Row>
OrderedMap<std::string, Row> atcStatsPage(const OrderedMap<std::string, Row>& rows,
                                          const std::string& nameFilter, bool descending,
                                          std::int64_t offset) {
  constexpr std::size_t kPageSize = 1000;
  const std::vector<Row> kept = atcStatsFiltered(rows, nameFilter);
  // Letter case ignored, as the stored tables order their names; each name lower-cased once.
  std::vector<std::pair<std::string, std::size_t>> order;
  order.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) order.emplace_back(lowerCased(kept[i].name), i);
  // Sorts pairs of name and index, so whole rows with their records are not shuffled about.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Reversing the finished order also turns round rows with equal names.
  if (descending) std::reverse(order.begin(), order.end());
  OrderedMap<std::string, Row> page;
  // A negative offset starts at the first row, and one past the end gives an empty page.
  const std::size_t begin = static_cast<std::size_t>(std::max<std::int64_t>(offset, 0));
  for (std::size_t i = begin; i < order.size() && i < begin + kPageSize; ++i) {
    const Row& row = kept[order[i].second];
    page.set(row.uid, row);
  }
  return page;
}

// The template bodies are in this source file, so a further row type needs its own instantiations
// here to link from elsewhere.
template std::vector<AtcPlayerStats> atcStatsFiltered(const OrderedMap<std::string, AtcPlayerStats>&,
                                                      const std::string&);
template std::vector<AtcTeamStats> atcStatsFiltered(const OrderedMap<std::string, AtcTeamStats>&,
                                                    const std::string&);
template OrderedMap<std::string, AtcPlayerStats> atcStatsPage(const OrderedMap<std::string, AtcPlayerStats>&,
                                                              const std::string&, bool, std::int64_t);
template OrderedMap<std::string, AtcTeamStats> atcStatsPage(const OrderedMap<std::string, AtcTeamStats>&,
                                                            const std::string&, bool, std::int64_t);

}  // namespace qv
