/*
 * Builds the statistics rows from a user's stored games. loadGames starts a chain in which each
 * page's continuation appends to one shared result and then asks for the next page, so the pages
 * are read strictly one after another and the result needs no lock. A single promise spans the
 * chain and is finished once, by the short last page or by a failure. rows then turns the
 * collected games into player or team rows.
 */
#include "repositories/atc/atc_statistics_source.h"

#include <QPromise>
#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace qv {
namespace {

using GamesPromise = std::shared_ptr<QPromise<AtcGamesPage>>;

// Reads the pages from `offset` on into `games`; a page that comes back short (counting the games
// it could not read) is the last.
void loadFrom(std::shared_ptr<const GetAtcGamesUseCase> getGames, User user, std::int64_t offset,
              std::shared_ptr<AtcGamesPage> games, GamesPromise promise) {
  QFuture<AtcGamesPage> page = getGames->callForStatistics(
      GetAtcGamesParams{.user = user, .offset = offset, .limit = AtcStatisticsSource::kPageSize});
  // The continuation may run and be dropped on the store's worker: holding the use case (and so the
  // store) there could make the worker end the store it runs on. The caller holds it meanwhile.
  page.then([weakGetGames = std::weak_ptr<const GetAtcGamesUseCase>(getGames), user, offset, games,
             promise](const AtcGamesPage& read) {
        games->games.insert(games->games.end(), read.games.begin(), read.games.end());
        games->unreadable += read.unreadable;
        // Unreadable games also took up places in the page. With 990 read and 10 unreadable the
        // count is 1000, so reading goes on at offset + 1000; counting only the 990 would end too
        // early. Exactly 2000 games take a third, empty page to end.
        const auto count = static_cast<std::int64_t>(read.games.size()) + read.unreadable;
        if (count < AtcStatisticsSource::kPageSize) {
          promise->addResult(std::move(*games));
          promise->finish();
          return;
        }
        const auto next = weakGetGames.lock();
        // Thrown inside the continuation, this reaches onFailed below just as a failed page read
        // does, so the caller's future ends with the error.
        if (!next) throw std::runtime_error("the Around-the-clock statistics source went away while reading");
        loadFrom(next, user, offset + count, games, promise);
      })
      .onFailed([promise] {
        promise->setException(std::current_exception());
        promise->finish();
      });
}

}  // namespace

QFuture<AtcGamesPage> AtcStatisticsSource::loadGames(const User& user) const {
  auto promise = std::make_shared<QPromise<AtcGamesPage>>();
  promise->start();
  QFuture<AtcGamesPage> future = promise->future();
  try {
    loadFrom(getGames_, user, 0, std::make_shared<AtcGamesPage>(), promise);
  } catch (...) {
    // Covers a throw before the first continuation is attached. The caller then sees a failed
    // future and no exception, and finish keeps it from waiting forever.
    promise->setException(std::current_exception());
    promise->finish();
  }
  return future;
}

// The row type picks the aggregation at compile time, and any type other than AtcPlayerStats takes
// the team branch. The body is only visible here, so the header's templates rely on the two
// instantiations below.
template <class Row>
QFuture<AggStatsPage<Row>> AtcStatisticsSource::rows(const User& user) const {
  return loadGames(user).then([](const AtcGamesPage& read) {
    if constexpr (std::is_same_v<Row, AtcPlayerStats>) {
      return AggStatsPage<Row>{atcPlayerStats(read.games), read.unreadable};
    } else {
      return AggStatsPage<Row>{atcTeamStats(read.games), read.unreadable};
    }
  });
}

template QFuture<AggStatsPage<AtcPlayerStats>> AtcStatisticsSource::rows(const User&) const;
template QFuture<AggStatsPage<AtcTeamStats>> AtcStatisticsSource::rows(const User&) const;

QFuture<AggStatsPage<AtcPlayerStats>> AtcStatisticsSource::playerStats(const User& user) const {
  return rows<AtcPlayerStats>(user);
}

QFuture<AggStatsPage<AtcTeamStats>> AtcStatisticsSource::teamStats(const User& user) const {
  return rows<AtcTeamStats>(user);
}

std::string atcStatsNameFilter(const FilterMap& filters) {
  const auto* conditions = filters.get("name");
  if (!conditions || conditions->empty()) return {};
  // Only the first condition counts, and one without a value filters nothing.
  const FilterValue& value = conditions->front().value;
  if (std::holds_alternative<std::monostate>(value)) return {};
  std::string text = filterValueText(value);
  // The unsigned char parameter matters because tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace qv
