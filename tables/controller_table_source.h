#pragma once

#include <QVariant>
#include <functional>
#include <memory>

#include "platform/controller/subscription.h"
#include "tables/paged_table_model.h"

namespace qv {

// A paged table's source over a list controller: page requests become the controller's page event
// for the loaded user (the User itself when the event has a `user`, else its id as `userId`), and
// every state of the controller becomes the table's rows. Pages are not asked for before the user
// is loaded; the first page is asked for once it is. `Users` is the app's user controller (its
// state's optional `user`, subscribe()). UI thread only; the model and the controller must outlive
// it.
template <class ListController, class PageRequested, class Users>
class ControllerTableSource final : public PagedTableSource {
 public:
  using Item = typename ListController::Item;
  using RowOf = std::function<TableRow(const Item&)>;

  ControllerTableSource(PagedTableModel& model, std::shared_ptr<ListController> controller, Users* user,
                        RowOf rowOf)
      : model_(model), controller_(std::move(controller)), user_(user), rowOf_(std::move(rowOf)) {
    model_.setSource(this);
    states_ = controller_->subscribe([this](const auto& state) { show(state); });
    if (user_) {
      userStates_ = user_->subscribe([this](const auto& state) {
        if (state.user && model_.rowCount() == 0) model_.loadPage(true, true);
      });
    }
  }
  ~ControllerTableSource() override { model_.setSource(nullptr); }

  bool canLoad() const override { return user_ && user_->state().user.has_value(); }
  void requestPage(const TablePageRequest& request) override {
    const auto& user = *user_->state().user;
    if constexpr (requires(PageRequested e) { e.user = user; }) {
      controller_->add(PageRequested{.user = user,
                                     .offset = request.offset,
                                     .sortFlags = request.sortFlags,
                                     .filters = request.filters});
    } else {
      controller_->add(PageRequested{.userId = user->id,
                                     .offset = request.offset,
                                     .sortFlags = request.sortFlags,
                                     .filters = request.filters});
    }
  }

 private:
  template <class State>
  void show(const State& state) {
    std::vector<TableRow> rows;
    rows.reserve(state.items.size());
    for (const Item& item : state.items) rows.push_back(rowOf_(item));
    model_.showList(std::move(rows), state.totalCount, state.storedCount, state.error, state.unreadable);
  }

  PagedTableModel& model_;
  std::shared_ptr<ListController> controller_;
  Users* user_;
  RowOf rowOf_;
  Subscription states_;
  Subscription userStates_;
};

}  // namespace qv
