#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "domain/user.h"
#include "games_list/game_summary_list_traits.h"
#include "platform/controller/controller.h"
#include "platform/logging/app_logger.h"
#include "repositories/frame/game_summary.h"
#include "session/app_event_bus.h"
#include "tables/paged_list.h"

namespace qv {

// Games are always read a thousand at a time, whatever the request asks for.
inline constexpr std::int64_t kGamesPageSize = 1000;

using GamesListState = PagedListState<GameSummary>;

// The events of one game type's list; `Names` gives each its stable name (kPageRequested,
// kDeleteRequested, kGameChanged, kDamageCheckRequested) and `Game` is the game type's whole game.
template <class Names>
struct GamesListPageRequested {
  static constexpr std::string_view kTypeName = Names::kPageRequested;
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = kGamesPageSize;
  int sortFlags = 0;
  FilterMap filters;
};
template <class Names>
struct GamesListDeleteRequested {
  static constexpr std::string_view kTypeName = Names::kDeleteRequested;
  std::vector<std::optional<GameSummary>> games;
};
template <class Names>
struct GamesListGameChanged {
  static constexpr std::string_view kTypeName = Names::kGameChanged;
  typename Names::Game game;
};
// The games of a page just shown, to be read whole so that the damaged ones are marked; `page`
// counts the pages shown, so that a newer page ends the reading of an older one.
template <class Names>
struct GamesListDamageCheckRequested {
  static constexpr std::string_view kTypeName = Names::kDamageCheckRequested;
  std::vector<std::int64_t> ids;
  std::uint64_t page = 0;
};
template <class Names>
using GamesListEvent = std::variant<GamesListPageRequested<Names>, GamesListDeleteRequested<Names>,
                                    GamesListGameChanged<Names>, GamesListDamageCheckRequested<Names>>;

// The saved games of one type behind its games table (Family: Names, Game, GetPage, Count, Delete
// and their params PageParams, CountParams, DeleteParams). Pages are read one request at a time in
// arrival order, as summaries; deletes one at a time, by id. Every game of the type that is saved
// while the list lives (GameSaved on the bus) enters the list where its sort puts it, or replaces
// its entry in place. A failed page or delete emits the held list with its error (nothing leaves
// the list) and then reaches the observer. The bus subscription ends with close(). UI thread only.
template <class F>
class GamesListController : public Controller<GamesListState, GamesListEvent<typename F::Names>> {
  using Names = typename F::Names;
  using Base = Controller<GamesListState, GamesListEvent<Names>>;

 public:
  using Family = F;
  using Item = GameSummary;
  using State = GamesListState;
  using Game = typename Names::Game;
  using PageRequested = GamesListPageRequested<Names>;
  using DeleteRequested = GamesListDeleteRequested<Names>;
  using GameChanged = GamesListGameChanged<Names>;
  using DamageCheckRequested = GamesListDamageCheckRequested<Names>;
  using List = PagedList<GameSummary, GameSummaryListTraits>;
  using Emitter = typename Base::Emitter;

  GamesListController(std::shared_ptr<typename Family::GetPage> getPage,
                      std::shared_ptr<typename Family::Count> count,
                      std::shared_ptr<typename Family::Delete> remove,
                      std::shared_ptr<AppEventBusContract> bus,
                      std::shared_ptr<Scheduler> scheduler = nullptr)
      : Base(State{}, std::move(scheduler)),
        getPage_(std::move(getPage)),
        count_(std::move(count)),
        remove_(std::move(remove)) {
    this->template on<PageRequested>(
        [this](const PageRequested& e, Emitter& emit) -> Task<> { co_await onPageRequested(e, emit); },
        HandlerMode::sequential);
    this->template on<DeleteRequested>(
        [this](const DeleteRequested& e, Emitter& emit) -> Task<> { co_await onDeleteRequested(e, emit); },
        HandlerMode::sequential);
    this->template on<GameChanged>([this](const GameChanged& e, Emitter& emit) { onGameChanged(e, emit); });
    this->template on<DamageCheckRequested>(
        [this](const DamageCheckRequested& e, Emitter& emit) -> Task<> { co_await markDamaged(e, emit); },
        HandlerMode::concurrent);
    if (bus) {
      this->keep(bus->listen([this](const AppBusEvent& event) {
        const auto* saved = std::get_if<GameSaved>(&event);
        if (!saved) return;
        if (const auto* game = std::get_if<std::shared_ptr<const Game>>(&saved->game); game && *game)
          this->add(GameChanged{**game});
      }));
    }
  }

 private:
  Task<> onPageRequested(const PageRequested& e, Emitter& emit) {
    std::exception_ptr failure;
    std::vector<std::int64_t> shown;
    try {
      // Requests in named variables: GCC 12 mishandles temporaries that live across a co_await.
      const typename Family::CountParams countRequest{e.user, e.sortFlags, e.filters};
      auto counting = count_->call(countRequest);
      const std::int64_t total = co_await awaitFuture(std::move(counting));
      const typename Family::PageParams pageRequest{e.user, e.offset, kGamesPageSize, e.sortFlags, e.filters};
      auto reading = getPage_->call(pageRequest);
      auto page = co_await awaitFuture(std::move(reading));
      ++pagesShown_;
      emit(List::withPage(this->state(), std::move(page.games), e.offset, total, e.filters, e.sortFlags,
                          page.unreadable));
      // A page from the start replaces the list; a further one joins it, and what the list held
      // but had not been checked yet is checked with it.
      if (e.offset == 0) checked_.clear();
      for (const GameSummary& game : this->state().items)
        if (!checked_.contains(game.id)) shown.push_back(game.id);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      emit(List::withError(this->state(), PagedListError::load));
      std::rethrow_exception(failure);
    }
    if (!shown.empty()) this->add(DamageCheckRequested{std::move(shown), pagesShown_});
  }

  // The page shows at once; reading its games whole to find the damaged ones takes far longer, so
  // it goes a few games at a time, and a page shown since ends it: the store reads one request at a
  // time, and a new page never waits behind more than one such step. A failure leaves the page as
  // it is.
  Task<> markDamaged(const DamageCheckRequested& e, Emitter& emit) {
    constexpr std::size_t kGamesAStep = 50;
    for (std::size_t from = 0; from < e.ids.size() && e.page == pagesShown_; from += kGamesAStep) {
      const auto first = e.ids.begin() + static_cast<std::ptrdiff_t>(from);
      const std::vector<std::int64_t> step(
          first, first + static_cast<std::ptrdiff_t>(std::min(kGamesAStep, e.ids.size() - from)));
      std::vector<std::int64_t> damaged;
      try {
        auto checking = getPage_->damagedOf(step);
        damaged = co_await awaitFuture(std::move(checking));
      } catch (...) {
        appLogger().warning("the damaged games of a games list page could not be told",
                            std::current_exception());
        co_return;
      }
      if (e.page != pagesShown_) co_return;
      checked_.insert(step.begin(), step.end());
      if (damaged.empty()) continue;
      State next = this->state();
      for (GameSummary& item : next.items)
        if (std::find(damaged.begin(), damaged.end(), item.id) != damaged.end()) item.damaged = true;
      emit(std::move(next));
    }
  }

  Task<> onDeleteRequested(const DeleteRequested& e, Emitter& emit) {
    std::vector<std::int64_t> ids;
    for (const auto& entry : e.games) {
      if (entry) ids.push_back(entry->id);
    }
    if (ids.empty()) co_return;
    std::exception_ptr failure;
    try {
      const typename Family::DeleteParams request{ids};
      auto removing = remove_->call(request);
      co_await awaitFuture(std::move(removing));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      emit(List::withError(this->state(), PagedListError::remove));
      std::rethrow_exception(failure);
    }
    // The games that leave the list are those of the deleted ids, as the list holds them now.
    std::vector<std::string> gone;
    for (const GameSummary& game : this->state().items) {
      if (std::find(ids.begin(), ids.end(), game.id) != ids.end()) gone.push_back(game.uid);
    }
    emit(List::withRemoved(this->state(), gone));
  }

  void onGameChanged(const GameChanged& e, Emitter& emit) {
    const GameSummary game = summaryOf(e.game);
    State next = this->state();
    bool held = false;
    for (GameSummary& item : next.items) {
      if (item.id == game.id) {
        item = game;
        held = true;
      }
    }
    if (!held) {
      next = List::withAdded(next, game);
      placeLast(next);
    }
    emit(std::move(next));
  }

  // Moves the game just appended to where the list's sort puts it.
  static void placeLast(State& state) {
    if (state.items.size() < 2) return;
    const auto key = GameSummaryListTraits::key(state.items.back());
    const bool ascending = (state.sortFlags & 1) == 0;
    const auto before = [&](const GameSummary& other) {
      const auto otherKey = GameSummaryListTraits::key(other);
      if (key.first != otherKey.first)
        return ascending ? key.first < otherKey.first : key.first > otherKey.first;
      return key.second < otherKey.second;
    };
    const auto at = std::find_if(state.items.begin(), state.items.end() - 1, before);
    std::rotate(at, state.items.end() - 1, state.items.end());
  }

  std::shared_ptr<typename Family::GetPage> getPage_;
  std::shared_ptr<typename Family::Count> count_;
  std::shared_ptr<typename Family::Delete> remove_;
  std::uint64_t pagesShown_ = 0;
  std::set<std::int64_t> checked_;  // games of the list read whole for the damage marks
};

}  // namespace qv
