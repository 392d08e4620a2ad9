#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/game_types.h"
#include "domain/user.h"
#include "domain/value/ordered_map.h"
#include "platform/controller/controller.h"
#include "repositories/atc/atc_statistics_source.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/x01/x01_agg_stats_use_cases.h"
#include "statistics/agg_stats_value.h"

namespace qv {

// The participants a page asks for: whole participants, each with all of its records.
inline constexpr std::int64_t kAggStatsPageSize = 1000;

// Which request the last state answers, so that a table can wait for the page behind a count.
enum class AggStatsAnswer { none, count, page, remove, clear };
// Why the last request failed; the rows held stay as they were.
enum class AggStatsError { none, load, remove };

// The rows of one aggregated-statistics table: one per participant, keyed by uid in arrival order.
// `storedCount` is where the next page starts. `unreadable`: the stored rows or games the last page
// could not read (every page sums all of them), left out of the rows' figures. `counted` is false
// from a failed count until a count answers: `totalCount` then says nothing, and every later state
// keeps the load's error.
template <class Row>
struct AggStatsState {
  OrderedMap<std::string, Row> items;
  std::int64_t totalCount = 0;
  bool counted = true;
  std::int64_t storedCount = 0;
  std::int64_t unreadable = 0;
  AggStatsAnswer answer = AggStatsAnswer::none;
  AggStatsError error = AggStatsError::none;
};

// The requests of a table. Names gives the four event names of one controller. `gamePoints` is read
// by the X01 controllers only; 0 asks for every start score.
template <class Names>
struct AggStatsCountRequested {
  static constexpr std::string_view kTypeName = Names::kCount;
  User user;
  int sortFlags = 0;
  FilterMap filters;
  std::int64_t gamePoints = 0;
};
template <class Names>
struct AggStatsPageRequested {
  static constexpr std::string_view kTypeName = Names::kPage;
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = kAggStatsPageSize;
  int sortFlags = 0;
  FilterMap filters;
  std::int64_t gamePoints = 0;
};
template <class Names, class Row>
struct AggStatsDeleteRequested {
  static constexpr std::string_view kTypeName = Names::kDelete;
  std::vector<Row> rows;
};
template <class Names>
struct AggStatsClearRequested {
  static constexpr std::string_view kTypeName = Names::kClear;
};

// The list behind one of the six tables (Family: one of the families below). Counts and pages are
// handled one at a time in arrival order, each answered by one state; a page from offset 0 replaces
// the rows, a later one adds its participants (one already held keeps its place and takes the new
// row). A delete removes every stored record of the chosen participants, or, where nothing is stored
// (Around the clock), only their rows. A failed request emits the held rows with its error, so the
// table stops waiting and says so, and then reaches the observer; after a failed count every answer
// keeps that error until a count answers, so that a count is never shown that was not read. UI
// thread only.
template <class Family>
class AggStatsController : public Controller<AggStatsState<typename Family::Row>, typename Family::Event> {
  using Base = Controller<AggStatsState<typename Family::Row>, typename Family::Event>;

 public:
  using Row = typename Family::Row;
  using State = AggStatsState<Row>;
  using Item = Row;
  using Emitter = typename Base::Emitter;
  using CountRequested = AggStatsCountRequested<typename Family::Names>;
  using PageRequested = AggStatsPageRequested<typename Family::Names>;
  using DeleteRequested = AggStatsDeleteRequested<typename Family::Names, Row>;
  using ClearRequested = AggStatsClearRequested<typename Family::Names>;

  AggStatsController(typename Family::UseCases useCases, std::shared_ptr<Scheduler> scheduler)
      : Base(State{}, std::move(scheduler)), useCases_(std::move(useCases)) {
    this->template onEach<CountRequested, PageRequested>(
        EventHandlers{[this](const CountRequested& e, Emitter& emit) -> Task<> { co_await onCount(e, emit); },
                      [this](const PageRequested& e, Emitter& emit) -> Task<> { co_await onPage(e, emit); }},
        HandlerMode::sequential);
    this->template on<DeleteRequested>(
        [this](const DeleteRequested& e, Emitter& emit) -> Task<> { co_await onDelete(e, emit); });
    this->template on<ClearRequested>(
        [this](const ClearRequested&, Emitter& emit) -> Task<> { co_await onClear(emit); });
  }

 private:
  // A request that succeeds while the count is not known still answers with the count's failure.
  static State answered(State state, AggStatsAnswer answer, AggStatsError error = AggStatsError::none) {
    state.answer = answer;
    state.error = error == AggStatsError::none && !state.counted ? AggStatsError::load : error;
    return state;
  }

  Task<> onCount(const CountRequested& e, Emitter& emit) {
    std::exception_ptr failure;
    try {
      // Requests in named variables: GCC 12 mishandles temporaries that live across a co_await.
      const auto request = Family::countParams(e);
      auto counting = useCases_.count->call(request);
      const std::int64_t total = co_await awaitFuture(std::move(counting));
      State next = this->state();
      next.totalCount = total;
      next.counted = true;
      emit(answered(std::move(next), AggStatsAnswer::count));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      State uncounted = this->state();
      uncounted.counted = false;
      fail(emit, std::move(uncounted), AggStatsError::load, failure);
    }
  }

  Task<> onPage(const PageRequested& e, Emitter& emit) {
    std::exception_ptr failure;
    try {
      const auto request = Family::pageParams(e);
      auto reading = useCases_.page->call(request);
      AggStatsPage<Row> page = co_await awaitFuture(std::move(reading));
      State next = answered(this->state(), AggStatsAnswer::page);
      const auto read = static_cast<std::int64_t>(page.rows.size());
      if (e.offset == 0) {
        next.items = std::move(page.rows);
      } else {
        for (auto& [uid, row] : page.rows) next.items.set(uid, std::move(row));
      }
      next.storedCount = e.offset + read;
      next.unreadable = page.unreadable;
      emit(std::move(next));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) fail(emit, AggStatsError::load, failure);
  }

  Task<> onDelete(const DeleteRequested& e, Emitter& emit) {
    if constexpr (Family::kStored) {
      std::exception_ptr failure;
      try {
        const DeleteStatisticsParams request{recordIds(e.rows)};
        auto removing = useCases_.remove->call(request);
        co_await awaitFuture(std::move(removing));
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        fail(emit, AggStatsError::remove, failure);
        co_return;
      }
    }
    State next = answered(this->state(), AggStatsAnswer::remove);
    std::int64_t removed = 0;
    for (const Row& row : e.rows) {
      if (next.items.remove(row.data().uid)) ++removed;
    }
    next.totalCount = std::max<std::int64_t>(0, next.totalCount - removed);
    // Deleted participants leave the store, so the next page starts that much earlier; rows only
    // dropped from the table are still read by it.
    if (Family::kStored) next.storedCount = std::max<std::int64_t>(0, next.storedCount - removed);
    emit(std::move(next));
  }

  Task<> onClear(Emitter& emit) {
    if constexpr (Family::kStored) {
      auto clearing = useCases_.removeAll->call(NoParams{});
      co_await awaitFuture(std::move(clearing));
    }
    emit(answered(State{}, AggStatsAnswer::clear));
    co_return;
  }

  void fail(Emitter& emit, AggStatsError error, const std::exception_ptr& failure) {
    fail(emit, this->state(), error, failure);
  }
  void fail(Emitter& emit, State state, AggStatsError error, const std::exception_ptr& failure) {
    const AggStatsAnswer answer = state.answer;
    emit(answered(std::move(state), answer, error));
    std::rethrow_exception(failure);
  }

  // Every record id the rows hold: X01 by start score, then day; the others by day.
  static std::vector<std::int64_t> recordIds(const std::vector<Row>& rows) {
    std::vector<std::int64_t> ids;
    for (const Row& row : rows) {
      if constexpr (Family::kByStartScore) {
        for (const auto& [points, days] : row.data().aggregatedStatistics) {
          for (const auto& [day, records] : days) {
            for (const auto& record : records) ids.push_back(record->id);
          }
        }
      } else {
        for (const auto& [day, records] : row.data().aggregatedStatistics) {
          for (const auto& record : records) ids.push_back(record->id);
        }
      }
    }
    return ids;
  }

  typename Family::UseCases useCases_;
};

// The use cases of a table whose rows are stored.
template <class Get, class Count, class Delete, class DeleteAll>
struct StoredAggStatsUseCases {
  std::shared_ptr<Get> page;
  std::shared_ptr<Count> count;
  std::shared_ptr<Delete> remove;
  std::shared_ptr<DeleteAll> removeAll;
};
// Around the clock: the rows are built from the stored games, nothing of them is deleted.
template <class Get, class Count>
struct BuiltAggStatsUseCases {
  std::shared_ptr<Get> page;
  std::shared_ptr<Count> count;
};

// The families: rows, use cases and the requests they take.
#define QV_AGG_STATS_NAMES(Prefix)                                         \
  struct Prefix##Names {                                                   \
    static constexpr std::string_view kCount = #Prefix "CountRequested";   \
    static constexpr std::string_view kPage = #Prefix "PageRequested";     \
    static constexpr std::string_view kDelete = #Prefix "DeleteRequested"; \
    static constexpr std::string_view kClear = #Prefix "ClearRequested";   \
  }
QV_AGG_STATS_NAMES(X01PlayerAggStats);
QV_AGG_STATS_NAMES(X01TeamAggStats);
QV_AGG_STATS_NAMES(CricketPlayerAggStats);
QV_AGG_STATS_NAMES(CricketTeamAggStats);
QV_AGG_STATS_NAMES(AtcPlayerStats);
QV_AGG_STATS_NAMES(AtcTeamStats);
#undef QV_AGG_STATS_NAMES

template <class NamesT, class RowT>
struct AggStatsEventsOf {
  using Names = NamesT;
  using Row = RowT;
  using Event = std::variant<AggStatsCountRequested<Names>, AggStatsPageRequested<Names>,
                             AggStatsDeleteRequested<Names, Row>, AggStatsClearRequested<Names>>;
};

template <class NamesT, class RowT, class Get, class Count, class Delete, class DeleteAll>
struct X01AggStatsFamily : AggStatsEventsOf<NamesT, RowT> {
  using UseCases = StoredAggStatsUseCases<Get, Count, Delete, DeleteAll>;
  static constexpr bool kStored = true;
  static constexpr bool kByStartScore = true;
  static CountX01StatisticsParams countParams(const AggStatsCountRequested<NamesT>& e) {
    return {.userId = e.user->id, .sortFlags = e.sortFlags, .filters = e.filters, .gamePoints = e.gamePoints};
  }
  static GetX01StatisticsParams pageParams(const AggStatsPageRequested<NamesT>& e) {
    return {.userId = e.user->id,
            .offset = e.offset,
            .limit = kAggStatsPageSize,
            .sortFlags = e.sortFlags,
            .filters = e.filters,
            .gamePoints = e.gamePoints};
  }
};
template <class NamesT, class RowT, class Get, class Count, class Delete, class DeleteAll>
struct CricketAggStatsFamily : AggStatsEventsOf<NamesT, RowT> {
  using UseCases = StoredAggStatsUseCases<Get, Count, Delete, DeleteAll>;
  static constexpr bool kStored = true;
  static constexpr bool kByStartScore = false;
  static CountCricketStatisticsParams countParams(const AggStatsCountRequested<NamesT>& e) {
    return {.userId = e.user->id, .sortFlags = e.sortFlags, .filters = e.filters};
  }
  static GetCricketStatisticsParams pageParams(const AggStatsPageRequested<NamesT>& e) {
    return {.userId = e.user->id,
            .offset = e.offset,
            .limit = kAggStatsPageSize,
            .sortFlags = e.sortFlags,
            .filters = e.filters};
  }
};
template <class NamesT, class RowT, class Get, class Count>
struct AtcAggStatsFamily : AggStatsEventsOf<NamesT, RowT> {
  using UseCases = BuiltAggStatsUseCases<Get, Count>;
  static constexpr bool kStored = false;
  static constexpr bool kByStartScore = false;
  static AtcStatsCountRequest countParams(const AggStatsCountRequested<NamesT>& e) {
    return {.user = e.user, .filters = e.filters};
  }
  static AtcStatsPageRequest pageParams(const AggStatsPageRequested<NamesT>& e) {
    return {.user = e.user,
            .offset = e.offset,
            .limit = kAggStatsPageSize,
            .sortFlags = e.sortFlags,
            .filters = e.filters};
  }
};

using X01PlayerAggStatsFamily =
    X01AggStatsFamily<X01PlayerAggStatsNames, X01PlayerAggregatedStatistics, GetX01PlayersStatisticsUseCase,
                      CountX01PlayersStatisticsUseCase, DeleteX01PlayersStatisticsUseCase,
                      DeleteAllX01PlayersStatisticsUseCase>;
using X01TeamAggStatsFamily =
    X01AggStatsFamily<X01TeamAggStatsNames, X01TeamAggregatedStatistics, GetX01TeamsStatisticsUseCase,
                      CountX01TeamsStatisticsUseCase, DeleteX01TeamsStatisticsUseCase,
                      DeleteAllX01TeamsStatisticsUseCase>;
using CricketPlayerAggStatsFamily =
    CricketAggStatsFamily<CricketPlayerAggStatsNames, CricketPlayerAggregatedStatistics,
                          GetCricketPlayersStatisticsUseCase, CountCricketPlayersStatisticsUseCase,
                          DeleteCricketPlayersStatisticsUseCase, DeleteAllCricketPlayersStatisticsUseCase>;
using CricketTeamAggStatsFamily =
    CricketAggStatsFamily<CricketTeamAggStatsNames, CricketTeamAggregatedStatistics,
                          GetCricketTeamsStatisticsUseCase, CountCricketTeamsStatisticsUseCase,
                          DeleteCricketTeamsStatisticsUseCase, DeleteAllCricketTeamsStatisticsUseCase>;
using AtcPlayerStatsFamily =
    AtcAggStatsFamily<AtcPlayerStatsNames, AtcPlayerStats, GetAtcPlayerStatsPage, CountAtcPlayerStats>;
using AtcTeamStatsFamily =
    AtcAggStatsFamily<AtcTeamStatsNames, AtcTeamStats, GetAtcTeamStatsPage, CountAtcTeamStats>;

// The six controllers, factories: each chooser screen gets its own.
#define QV_AGG_STATS_CONTROLLER(Name, FamilyT)                                                \
  class Name final : public AggStatsController<FamilyT> {                                     \
   public:                                                                                    \
    static constexpr std::string_view kTypeName = #Name;                                      \
    std::string_view typeName() const override { return kTypeName; }                          \
    explicit Name(FamilyT::UseCases useCases, std::shared_ptr<Scheduler> scheduler = nullptr) \
        : AggStatsController(std::move(useCases), std::move(scheduler)) {}                    \
  }
QV_AGG_STATS_CONTROLLER(X01PlayerAggStatsController, X01PlayerAggStatsFamily);
QV_AGG_STATS_CONTROLLER(X01TeamAggStatsController, X01TeamAggStatsFamily);
QV_AGG_STATS_CONTROLLER(CricketPlayerAggStatsController, CricketPlayerAggStatsFamily);
QV_AGG_STATS_CONTROLLER(CricketTeamAggStatsController, CricketTeamAggStatsFamily);
QV_AGG_STATS_CONTROLLER(AtcPlayerStatsController, AtcPlayerStatsFamily);
QV_AGG_STATS_CONTROLLER(AtcTeamStatsController, AtcTeamStatsFamily);
#undef QV_AGG_STATS_CONTROLLER

using X01PlayerAggStatsState = AggStatsState<X01PlayerAggregatedStatistics>;
using X01TeamAggStatsState = AggStatsState<X01TeamAggregatedStatistics>;
using CricketPlayerAggStatsState = AggStatsState<CricketPlayerAggregatedStatistics>;
using CricketTeamAggStatsState = AggStatsState<CricketTeamAggregatedStatistics>;
using AtcPlayerStatsState = AggStatsState<AtcPlayerStats>;
using AtcTeamStatsState = AggStatsState<AtcTeamStats>;

// Each listed game's two aggregated-statistics controllers, its players' and its teams', and the value
// of one participant either gives; kStoresRows is false for a game whose figures are built from its
// games, with no rows of their own to delete.
template <class Game>
struct AggStatsControllersOf;

template <>
struct AggStatsControllersOf<X01Game> {
  using Value = X01AggStatsValue;
  using Players = X01PlayerAggStatsController;
  using Teams = X01TeamAggStatsController;
  static constexpr bool kStoresRows = true;
};
template <>
struct AggStatsControllersOf<CricketGame> {
  using Value = CricketAggStatsValue;
  using Players = CricketPlayerAggStatsController;
  using Teams = CricketTeamAggStatsController;
  static constexpr bool kStoresRows = true;
};
template <>
struct AggStatsControllersOf<AtcGame> {
  using Value = AtcAggStatsValue;
  using Players = AtcPlayerStatsController;
  using Teams = AtcTeamStatsController;
  static constexpr bool kStoresRows = false;
};

}  // namespace qv
