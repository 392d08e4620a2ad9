#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/atc_game.h"
#include "domain/user.h"
#include "repositories/atc/atc_games_use_cases.h"
#include "repositories/frame/agg_stats_page.h"
#include "repositories/frame/grid_filter_condition.h"
#include "statistics/atc_participant_stats.h"

namespace qv {

// The rows of the Around-the-clock statistics tables, built on demand from the user's stored games
// (nothing of them is stored). Every call reads all of the user's games again, page by page, oldest
// first, so the newest games count however many there are; games that cannot be read are left out
// and counted in the result's `unreadable`. A failure of the games use case fails the call. Keeps
// no state; any thread may call it; it must outlive the futures it hands out.
class AtcStatisticsSource {
 public:
  static constexpr std::string_view kTypeName = "AtcStatisticsSource";
  // The games read per page.
  static constexpr std::int64_t kPageSize = 1000;

  explicit AtcStatisticsSource(std::shared_ptr<const GetAtcGamesUseCase> getGames)
      : getGames_(std::move(getGames)) {}

  // Every game of the user that can be read, oldest first, with what the rows read of it (see
  // GetAtcGamesUseCase::callForStatistics).
  QFuture<AtcGamesPage> loadGames(const User& user) const;
  QFuture<AggStatsPage<AtcPlayerStats>> playerStats(const User& user) const;
  QFuture<AggStatsPage<AtcTeamStats>> teamStats(const User& user) const;
  // The rows of a players or teams table.
  template <class Row>
  QFuture<AggStatsPage<Row>> rows(const User& user) const;

 private:
  std::shared_ptr<const GetAtcGamesUseCase> getGames_;
};

// A page of a statistics table: rows whose name contains the "name" column's first filter value
// (any case), sorted by name (sortFlags 1: descending), from `offset`, at most 1000 rows; `limit`
// is not read.
struct AtcStatsPageRequest {
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = AtcStatisticsSource::kPageSize;
  int sortFlags = 0;
  FilterMap filters;
};
// The number of rows the same name filter keeps.
struct AtcStatsCountRequest {
  User user;
  FilterMap filters;
};
using AtcPlayerStatsPageRequest = AtcStatsPageRequest;
using AtcTeamStatsPageRequest = AtcStatsPageRequest;
using AtcPlayerStatsCountRequest = AtcStatsCountRequest;
using AtcTeamStatsCountRequest = AtcStatsCountRequest;

// The lower-cased text of the first condition of the "name" column; empty when there is none.
std::string atcStatsNameFilter(const FilterMap& filters);

template <class Row>
class GetAtcStatsPage {
 public:
  explicit GetAtcStatsPage(std::shared_ptr<const AtcStatisticsSource> source) : source_(std::move(source)) {}
  QFuture<AggStatsPage<Row>> call(const AtcStatsPageRequest& request) const {
    return source_->rows<Row>(request.user)
        .then([filter = atcStatsNameFilter(request.filters), descending = request.sortFlags == 1,
               offset = request.offset](const AggStatsPage<Row>& all) {
          return AggStatsPage<Row>{atcStatsPage(all.rows, filter, descending, offset), all.unreadable};
        });
  }

 private:
  std::shared_ptr<const AtcStatisticsSource> source_;
};

template <class Row>
class CountAtcStats {
 public:
  explicit CountAtcStats(std::shared_ptr<const AtcStatisticsSource> source) : source_(std::move(source)) {}
  QFuture<std::int64_t> call(const AtcStatsCountRequest& request) const {
    return source_->rows<Row>(request.user)
        .then([filter = atcStatsNameFilter(request.filters)](const AggStatsPage<Row>& all) {
          return static_cast<std::int64_t>(atcStatsFiltered(all.rows, filter).size());
        });
  }

 private:
  std::shared_ptr<const AtcStatisticsSource> source_;
};

class GetAtcPlayerStatsPage final : public GetAtcStatsPage<AtcPlayerStats> {
 public:
  static constexpr std::string_view kTypeName = "GetAtcPlayerStatsPageContract";
  using GetAtcStatsPage::GetAtcStatsPage;
};
class CountAtcPlayerStats final : public CountAtcStats<AtcPlayerStats> {
 public:
  static constexpr std::string_view kTypeName = "CountAtcPlayerStatsContract";
  using CountAtcStats::CountAtcStats;
};
class GetAtcTeamStatsPage final : public GetAtcStatsPage<AtcTeamStats> {
 public:
  static constexpr std::string_view kTypeName = "GetAtcTeamStatsPageContract";
  using GetAtcStatsPage::GetAtcStatsPage;
};
class CountAtcTeamStats final : public CountAtcStats<AtcTeamStats> {
 public:
  static constexpr std::string_view kTypeName = "CountAtcTeamStatsContract";
  using CountAtcStats::CountAtcStats;
};

}  // namespace qv
