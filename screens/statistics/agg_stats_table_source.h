#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engines/controllers/agg_stats_controller.h"
#include "statistics/agg_stats_row.h"
#include "tables/paged_table_model.h"
#include "user/user_controller.h"

namespace qv {

// A grid cell's value for QML: text, a whole number, a figure, or nothing (an absent figure).
QVariant aggStatsCellVariant(const AggStatsCellValue& value);
// A participant's colour as #AARRGGBB for the row's avatar.
QString aggStatsColorText(Color color);
// One table row of a built row: the `id` cell (the uid) is the row's identity.
TableRow aggStatsTableRow(const AggStatsRow& row);

// A paged table's source over one aggregated-statistics controller: a load sends the count and then
// the page request for the loaded user (with the table's start score for X01; 0 takes every start
// score), and the rows follow the controller's states. The state that answers the count does not end
// the load: the page behind it does. A failed request ends it with its error. Pages are not asked
// for before the user is loaded. UI thread only; the model and the controller must outlive it.
template <class Controller>
class AggStatsTableSource final : public PagedTableSource {
 public:
  using Row = typename Controller::Row;
  using BuildRow = std::function<AggStatsRow(const Row&)>;

  AggStatsTableSource(PagedTableModel& model, std::shared_ptr<Controller> controller, UserController* user,
                      BuildRow buildRow, std::int64_t gamePoints = 0)
      : model_(model),
        controller_(std::move(controller)),
        user_(user),
        buildRow_(std::move(buildRow)),
        gamePoints_(gamePoints) {
    model_.setSource(this);
    states_ = controller_->subscribe([this](const auto& state) { show(state); });
    if (user_) {
      userStates_ = user_->subscribe([this](const UserState& state) {
        if (state.user && model_.rowCount() == 0) model_.loadPage(true, true);
      });
    }
  }
  ~AggStatsTableSource() override { model_.setSource(nullptr); }

  bool canLoad() const override { return user_ && user_->state().user.has_value(); }
  void requestPage(const TablePageRequest& request) override {
    const User user = *user_->state().user;
    controller_->add(typename Controller::CountRequested{
        .user = user, .sortFlags = request.sortFlags, .filters = request.filters, .gamePoints = gamePoints_});
    controller_->add(typename Controller::PageRequested{.user = user,
                                                        .offset = request.offset,
                                                        .sortFlags = request.sortFlags,
                                                        .filters = request.filters,
                                                        .gamePoints = gamePoints_});
  }

  // The rows of these identities, in the given order: the controller's, else the last shown of a
  // selected one that a search hides now; unknown ones are skipped.
  std::vector<Row> rowsOf(const QStringList& identities) const {
    std::vector<Row> out;
    for (const QString& identity : identities) {
      const std::string uid = identity.toStdString();
      if (const Row* row = controller_->state().items.get(uid)) {
        out.push_back(*row);
      } else if (const auto kept = known_.find(uid); kept != known_.end()) {
        out.push_back(kept->second);
      }
    }
    return out;
  }
  Controller& controller() { return *controller_; }

 private:
  void show(const AggStatsState<Row>& state) {
    if (state.answer == AggStatsAnswer::count && state.error == AggStatsError::none) return;
    // A selection outlives the search that showed it: the rows shown are kept while selected.
    std::erase_if(known_, [&](const auto& kept) {
      return !state.items.get(kept.first) && !model_.isSelected(QString::fromStdString(kept.first));
    });
    for (const auto& [uid, row] : state.items) known_.insert_or_assign(uid, row);
    std::vector<TableRow> rows;
    rows.reserve(state.items.size());
    for (const auto& [uid, row] : state.items) {
      TableRow tableRow = aggStatsTableRow(buildRow_(row));
      tableRow.cells.insert(QStringLiteral("color"), aggStatsColorText(row.data().color));
      rows.push_back(std::move(tableRow));
    }
    PagedListError error = PagedListError::none;
    if (state.error == AggStatsError::load) error = PagedListError::load;
    if (state.error == AggStatsError::remove) error = PagedListError::remove;
    model_.showList(std::move(rows), state.totalCount, state.storedCount, error, state.unreadable);
  }

  PagedTableModel& model_;
  std::shared_ptr<Controller> controller_;
  UserController* user_;
  BuildRow buildRow_;
  std::int64_t gamePoints_;
  // The rows shown now and the selected ones shown before, by uid.
  std::map<std::string, Row> known_;
  Subscription states_;
  Subscription userStates_;
};

}  // namespace qv
