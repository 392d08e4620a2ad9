#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "participants/participant_list_traits.h"
#include "platform/controller/controller.h"
#include "repositories/participants/participants_use_cases.h"
#include "tables/paged_list.h"

namespace qv {

// The list behind the players or the teams table (Family: PlayersTableFamily, TeamsTableFamily):
// pages read one request at a time in arrival order, and the additions, edits and deletions the
// dialogs and the screen report applied at once, so the table follows without a reload. A page
// read before such a change was saved does not undo it: what was added or edited while the page
// was on its way is applied again over it. The state's `unreadable` is the last page's: the user's
// rows of the list that could not be read. A failed page or delete emits the held list with its
// error (the spinner stops, no row goes) and then reaches the observer. UI thread only.
template <class Family>
class ParticipantsTableController
    : public Controller<PagedListState<typename Family::Item>, typename Family::Event> {
  using Base = Controller<PagedListState<typename Family::Item>, typename Family::Event>;

 public:
  using Item = typename Family::Item;
  using State = PagedListState<Item>;
  using List = PagedList<Item, ParticipantListTraits<Item>>;
  using Emitter = typename Base::Emitter;

  ParticipantsTableController(std::shared_ptr<GetParticipantsUseCase<typename Family::Repository>> getPage,
                              std::shared_ptr<CountParticipantsUseCase<typename Family::Repository>> count,
                              std::shared_ptr<DeleteParticipantsUseCase<typename Family::Repository>> remove,
                              std::shared_ptr<Scheduler> scheduler)
      : Base(State{}, std::move(scheduler)),
        getPage_(std::move(getPage)),
        count_(std::move(count)),
        remove_(std::move(remove)) {
    using PageRequested = typename Family::PageRequested;
    using Added = typename Family::Added;
    using Updated = typename Family::Updated;
    using DeleteRequested = typename Family::DeleteRequested;
    this->template on<PageRequested>(
        [this](const PageRequested& e, Emitter& emit) -> Task<> { co_await onPageRequested(e, emit); },
        HandlerMode::sequential);
    this->template on<Added>([this](const Added& e, Emitter& emit) {
      if (pageOnItsWay_) changedWhilePaging_.push_back({e.item(), true});
      emit(List::withAdded(this->state(), e.item()));
    });
    this->template on<Updated>([this](const Updated& e, Emitter& emit) {
      if (pageOnItsWay_) changedWhilePaging_.push_back({e.item(), false});
      emit(withUpdated(this->state(), e.item()));
    });
    this->template on<DeleteRequested>(
        [this](const DeleteRequested& e, Emitter& emit) -> Task<> { co_await onDeleteRequested(e, emit); });
  }

 private:
  struct Change {
    Item item;
    bool added;
  };

  static State withUpdated(State state, const Item& changed) {
    for (Item& item : state.items) {
      if (item->id == changed->id) item = changed;
    }
    return state;
  }

  // The page over the held list, with the additions and edits reported since it was asked for.
  State withPageAndLaterChanges(State next) const {
    for (const Change& change : changedWhilePaging_) {
      if (!change.added) {
        next = withUpdated(std::move(next), change.item);
        continue;
      }
      const std::string id = ParticipantListTraits<Item>::identity(change.item);
      const bool held = std::any_of(next.items.begin(), next.items.end(), [&](const Item& item) {
        return ParticipantListTraits<Item>::identity(item) == id;
      });
      if (!held) next = List::withAdded(next, change.item);
    }
    return next;
  }

  Task<> onPageRequested(const typename Family::PageRequested& e, Emitter& emit) {
    pageOnItsWay_ = true;
    changedWhilePaging_.clear();
    std::exception_ptr failure;
    try {
      // Requests in named variables: GCC 12 mishandles temporaries that live across a co_await.
      const CountParticipantsParams countRequest{e.userId, e.sortFlags, e.filters};
      auto counting = count_->call(countRequest);
      const std::int64_t total = co_await awaitFuture(std::move(counting));
      const GetParticipantsParams pageRequest{e.userId, e.offset, kParticipantsPageSize, e.sortFlags,
                                              e.filters};
      auto reading = getPage_->call(pageRequest);
      ParticipantsPage<Item> page = co_await awaitFuture(std::move(reading));
      // The page's unreadable rows hold no place in its order (offset and count skip them) and are
      // those of the whole list: they move no offset, and the last page's figure stands.
      State next = List::withPage(this->state(), std::move(page.participants), e.offset, total, e.filters,
                                  e.sortFlags);
      next.unreadable = page.unreadable;
      emit(withPageAndLaterChanges(std::move(next)));
    } catch (...) {
      failure = std::current_exception();
    }
    pageOnItsWay_ = false;
    changedWhilePaging_.clear();
    if (failure) {
      emit(List::withError(this->state(), PagedListError::load));
      std::rethrow_exception(failure);
    }
  }

  Task<> onDeleteRequested(const typename Family::DeleteRequested& e, Emitter& emit) {
    std::vector<std::int64_t> ids;
    std::vector<std::string> uids;
    for (const auto& entry : e.items()) {
      if (!entry) continue;
      ids.push_back((*entry)->id);
      uids.push_back((*entry)->uid);
    }
    std::exception_ptr failure;
    try {
      const DeleteParticipantsParams request{ids};
      auto removing = remove_->call(request);
      co_await awaitFuture(std::move(removing));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      emit(List::withError(this->state(), PagedListError::remove));
      std::rethrow_exception(failure);
    }
    emit(List::withRemoved(this->state(), uids));
  }

  std::shared_ptr<GetParticipantsUseCase<typename Family::Repository>> getPage_;
  std::shared_ptr<CountParticipantsUseCase<typename Family::Repository>> count_;
  std::shared_ptr<DeleteParticipantsUseCase<typename Family::Repository>> remove_;
  bool pageOnItsWay_ = false;
  std::vector<Change> changedWhilePaging_;
};

}  // namespace qv
