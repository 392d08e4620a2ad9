#pragma once

#include <QVariant>
#include <functional>
#include <memory>

#include "app/user/user_controller.h"
#include "tables/paged_table_model.h"

namespace qv {

// A paged table's source over a list controller: page requests become the controller's page event
// for the loaded user, and every state of the controller becomes the table's rows. Pages are not
// asked for before the user is loaded; the first page is asked for once it is. UI thread only;
// the model and the controller must outlive it.
template <class ListController, class PageRequested>
class ControllerTableSource final : public PagedTableSource {
 public:
  using Item = typename ListController::Item;
  using RowOf = std::function<TableRow(const Item&)>;

  ControllerTableSource(PagedTableModel& model, std::shared_ptr<ListController> controller, UserController* user,
                        RowOf rowOf)
      : model_(model), controller_(std::move(controller)), user_(user), rowOf_(std::move(rowOf)) {
    model_.setSource(this);
    states_ = controller_->subscribe([this](const auto& state) { show(state); });
    if (user_) {
      userStates_ = user_->subscribe([this](const UserState& state) {
        if (state.user && model_.rowCount() == 0) model_.loadPage(true, true);
      });
    }
  }
  ~ControllerTableSource() override { model_.setSource(nullptr); }

  bool canLoad() const override { return user_ && user_->state().user.has_value(); }
  void requestPage(const TablePageRequest& request) override {
    controller_->add(PageRequested{.userId = (*user_->state().user)->id,
                                   .offset = request.offset,
                                   .sortFlags = request.sortFlags,
                                   .filters = request.filters});
  }

 private:
  template <class State>
  void show(const State& state) {
    std::vector<TableRow> rows;
    rows.reserve(state.items.size());
    for (const Item& item : state.items) rows.push_back(rowOf_(item));
    model_.showList(std::move(rows), state.totalCount, state.storedCount, state.error);
  }

  PagedTableModel& model_;
  std::shared_ptr<ListController> controller_;
  UserController* user_;
  RowOf rowOf_;
  Subscription states_;
  Subscription userStates_;
};

}  // namespace qv
