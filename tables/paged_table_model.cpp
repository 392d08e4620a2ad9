/*
 * Holds the rows a table has loaded and asks its source for more. Loading, sorting and filtering
 * all end in loadPage, which notes the offset and marks a fetch as running; the source's answer
 * arrives through showList, which patches or replaces the rows and clears those marks. The
 * selection is a separate list of identities that showList leaves alone, so a selected row stays
 * selected while it is not shown.
 */
#include "tables/paged_table_model.h"

#include <QSet>
#include <algorithm>
#include <iterator>

namespace qv {

PagedTableModel::PagedTableModel(std::vector<TableColumn> columns, QString sortColumn, QObject* parent)
    : QAbstractListModel(parent), columns_(std::move(columns)), sortColumn_(std::move(sortColumn)) {}

PagedTableModel::PagedTableModel(std::vector<TableColumn> columns, QString sortColumn, bool ascending,
                                 QObject* parent)
    : PagedTableModel(std::move(columns), std::move(sortColumn), parent) {
  sortAscending_ = ascending;
}

int PagedTableModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant PagedTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(rows_.size())) return {};
  const TableRow& row = rows_[std::size_t(index.row())];
  if (role == IdentityRole) return row.identity;
  if (role == SelectedRole) return selected_.contains(row.identity);
  // Column roles follow positions in columns_, hidden columns included, just as roleNames numbers
  // them: FirstColumnRole + 2 reads the cell of columns_[2].
  const int column = role - FirstColumnRole;
  if (column < 0 || column >= int(columns_.size())) return {};
  return row.cells.value(columns_[std::size_t(column)].name);
}

QHash<int, QByteArray> PagedTableModel::roleNames() const {
  QHash<int, QByteArray> names{{IdentityRole, "identity"}, {SelectedRole, "selected"}};
  for (std::size_t i = 0; i < columns_.size(); ++i)
    names.insert(FirstColumnRole + int(i), columns_[i].name.toUtf8());
  return names;
}

QVariantList PagedTableModel::shownColumns() const {
  QVariantList shown;
  for (const TableColumn& column : columns_) {
    if (column.hidden) continue;
    shown.append(
        QVariantMap{{"name", column.name}, {"titleKey", column.titleKey}, {"sortable", column.sortable}});
  }
  return shown;
}

void PagedTableModel::showList(std::vector<TableRow> rows, std::int64_t totalCount, std::int64_t storedCount,
                               PagedListError error, std::int64_t unreadable) {
  // The answer to a new query (a sort, a search, the first load) is a new list, shown from its top;
  // any other list keeps the view where it is.
  const bool newQuery = isFetching_ && offset_ == 0;
  // When updateRows returns false it has touched neither list, so `rows` is still whole for the
  // reset.
  if (newQuery || !updateRows(rows)) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  totalCount_ = totalCount;
  storedCount_ = storedCount;
  unreadable_ = unreadable;
  error_ = error;
  // Counts and flags are settled before the signals, so a handler of pageLoaded that asks for the
  // next page is not turned away by isFetching_ and starts from the new storedCount_.
  isLoading_ = false;
  isFetching_ = false;
  Q_EMIT flagsChanged();
  // selected_ is unchanged, but allSelected and selectedShownIdentities depend on the rows shown.
  Q_EMIT selectionChanged();
  Q_EMIT pageLoaded();
}

// Turns rows_ into `next` through removals, insertions and cell changes, so that a view can keep
// its place. It first verifies that this is possible, then removes what is gone, then walks
// forward inserting and updating. From A B C to A C D, it removes row 1 and inserts D at row 2.
bool PagedTableModel::updateRows(std::vector<TableRow>& next) {
  QHash<QString, int> nextAt;
  nextAt.reserve(qsizetype(next.size()));
  for (std::size_t i = 0; i < next.size(); ++i) nextAt.insert(next[i].identity, int(i));
  QSet<QString> held;
  held.reserve(qsizetype(rows_.size()));
  int last = -1;
  for (const TableRow& row : rows_) {
    held.insert(row.identity);
    const auto at = nextAt.constFind(row.identity);
    if (at == nextAt.constEnd()) continue;
    // Kept rows must appear in the same order in both lists. From A B to B A the positions read 1,
    // then 0, and the caller has to reset.
    if (*at < last) return false;
    last = *at;
  }
  // A repeated identity collapses in the hash or the set, so a smaller size reveals it; the
  // matching below needs unique identities.
  if (nextAt.size() != qsizetype(next.size()) || held.size() != qsizetype(rows_.size())) return false;

  // Going from the back keeps the lower indexes valid, and each run of neighbouring lost rows is
  // removed under one signal.
  for (int i = int(rows_.size()) - 1; i >= 0; --i) {
    if (nextAt.contains(rows_[std::size_t(i)].identity)) continue;
    int first = i;
    while (first > 0 && !nextAt.contains(rows_[std::size_t(first - 1)].identity)) --first;
    beginRemoveRows({}, first, i);
    rows_.erase(rows_.begin() + first, rows_.begin() + i + 1);
    endRemoveRows();
    i = first;
  }
  // The rows held now are those of `next` in its order, with the new ones missing between them.
  int changedFrom = -1;
  // Reports the open run of changed rows, with `end` exclusive. If rows 2 to 4 changed, it is
  // called with 5 and signals 2 to 4.
  const auto endChanges = [&](int end) {
    if (changedFrom >= 0) Q_EMIT dataChanged(index(changedFrom), index(end - 1));
    changedFrom = -1;
  };
  for (std::size_t i = 0; i < next.size();) {
    if (held.contains(next[i].identity)) {
      // Everything before i already equals `next`, so the row at i is the one with this identity.
      TableRow& row = rows_[i];
      if (row.cells != next[i].cells) {
        row.cells = std::move(next[i].cells);
        if (changedFrom < 0) changedFrom = int(i);
      } else {
        endChanges(int(i));
      }
      ++i;
      continue;
    }
    // The open run has to be reported before the insertion starts, while the model is in a
    // consistent state.
    endChanges(int(i));
    std::size_t end = i + 1;
    while (end < next.size() && !held.contains(next[end].identity)) ++end;
    beginInsertRows({}, int(i), int(end) - 1);
    rows_.insert(rows_.begin() + std::ptrdiff_t(i), std::make_move_iterator(next.begin() + std::ptrdiff_t(i)),
                 std::make_move_iterator(next.begin() + std::ptrdiff_t(end)));
    endInsertRows();
    i = end;
  }
  endChanges(int(next.size()));
  return true;
}

void PagedTableModel::loadPage(bool reset, bool force) {
  if (!source_ || !source_->canLoad()) return;
  if (isFetching_ && !force) return;
  // The next page starts at the stored offset, not at the row count, which can differ: 50 rows
  // read plus 2 unreadable ones continue at 52. With no rows held, the load starts over at 0.
  offset_ = reset || rows_.empty() ? 0 : storedCount_;
  // The marks are set before the request, since a source that answers at once would have showList
  // clear them, and setting them afterwards would leave the table loading.
  isFetching_ = true;
  isLoading_ = true;
  Q_EMIT flagsChanged();
  source_->requestPage(TablePageRequest{offset_, sortFlags(), filters_});
}

void PagedTableModel::sortBy(const QString& column) {
  const auto it =
      std::find_if(columns_.begin(), columns_.end(), [&](const TableColumn& c) { return c.name == column; });
  if (it == columns_.end() || !it->sortable) return;
  // The current sort column flips its direction; another column starts ascending.
  sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
  sortColumn_ = column;
  Q_EMIT sortChanged();
  loadPage(true, true);
}

void PagedTableModel::setFilter(const QString& column, std::vector<GridFilterCondition> conditions) {
  // An empty list drops this column's filter; filters of other columns stay either way.
  if (conditions.empty()) {
    filters_.remove(column.toStdString());
  } else {
    filters_.set(column.toStdString(), std::move(conditions));
  }
  loadPage(true, true);
}

void PagedTableModel::search(const QString& column, const QString& text, bool caseSensitive) {
  std::vector<GridFilterCondition> conditions;
  if (!text.isEmpty()) {
    conditions.push_back(GridFilterCondition{.kind = FilterKind::contains,
                                             .value = text.toStdString(),
                                             .caseSensitive = caseSensitive,
                                             .op = FilterOperator::and_});
  }
  setFilter(column, std::move(conditions));
}

void PagedTableModel::searchColumns(const QStringList& columns, const QString& text, bool caseSensitive) {
  for (const QString& column : columns) {
    if (text.isEmpty()) {
      filters_.remove(column.toStdString());
    } else {
      filters_.set(column.toStdString(), {GridFilterCondition{.kind = FilterKind::contains,
                                                              .value = text.toStdString(),
                                                              .caseSensitive = caseSensitive,
                                                              .op = FilterOperator::or_}});
    }
  }
  // One forced load follows the loop, so the columns change together and a fetch already running
  // does not block it.
  loadPage(true, true);
}

QStringList PagedTableModel::selectedShownIdentities() const {
  QStringList shown;
  for (const TableRow& row : rows_) {
    if (selected_.contains(row.identity)) shown.append(row.identity);
  }
  return shown;
}

bool PagedTableModel::allSelected() const {
  // all_of holds for an empty range, so an empty table is ruled out first.
  return !rows_.empty() && std::all_of(rows_.begin(), rows_.end(),
                                       [&](const TableRow& row) { return selected_.contains(row.identity); });
}

void PagedTableModel::toggleSelected(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  const QString& identity = rows_[std::size_t(row)].identity;
  const bool now = !selected_.contains(identity);
  if (now) {
    selected_.append(identity);
  } else {
    selected_.removeAll(identity);
  }
  const QModelIndex changed = index(row);
  Q_EMIT dataChanged(changed, changed, {SelectedRole});
  Q_EMIT selectionChanged();
  Q_EMIT selectionEdited(now ? QStringList{identity} : QStringList{},
                         now ? QStringList{} : QStringList{identity});
}

void PagedTableModel::toggleSelectAll() {
  if (rows_.empty()) return;
  QStringList added;
  QStringList removed;
  // A partly selected table is completed first: with B selected among A B C, the call adds A and
  // C, and the next call removes all three. Selected identities that are not shown are left as
  // they are.
  if (allSelected()) {
    for (const TableRow& row : rows_) {
      selected_.removeAll(row.identity);
      removed.append(row.identity);
    }
  } else {
    for (const TableRow& row : rows_) {
      if (selected_.contains(row.identity)) continue;
      selected_.append(row.identity);
      added.append(row.identity);
    }
  }
  selectionDataChanged();
  Q_EMIT selectionEdited(added, removed);
}

void PagedTableModel::setSelected(const QStringList& identities) {
  // The comparison respects order, so the same identities in another order count as a change.
  // Unlike the toggles, this emits no selectionEdited, so a listener may pass the selection back
  // without starting a loop.
  if (identities == selected_) return;
  selected_ = identities;
  selectionDataChanged();
}

void PagedTableModel::selectionDataChanged() {
  if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole});
  Q_EMIT selectionChanged();
}

}  // namespace qv
