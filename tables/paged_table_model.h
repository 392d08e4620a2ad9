#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "tables/paged_list.h"
#include "tables/paged_table_source.h"

namespace qv {

// The rows of one paged table for its QML view: named columns (one role each, hidden ones too),
// the sort column and direction, the filter conditions per column, the selection by identity and
// the paging flags. A reset or forced load asks the source from offset 0; a plain load (the
// load-more row) asks from the stored count the source last reported and is dropped while a page
// is on its way. The selection is an ordered list of identities that outlives reloads: rows that
// leave the table stay selected and show as selected when they come back. UI thread only; the
// source must outlive the model or be unset first.
class PagedTableModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the screen that owns the table")
  Q_PROPERTY(QVariantList columns READ shownColumns CONSTANT)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY flagsChanged)
  Q_PROPERTY(bool isFetching READ isFetching NOTIFY flagsChanged)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY flagsChanged)
  Q_PROPERTY(int totalCount READ totalCount NOTIFY flagsChanged)
  Q_PROPERTY(int rowCount READ rowCountProperty NOTIFY flagsChanged)
  // Stored items the loaded pages could not read (damaged rows), for the table to say so.
  Q_PROPERTY(int unreadableCount READ unreadableCount NOTIFY flagsChanged)
  // 0 none, 1 a load failed, 2 a removal failed.
  Q_PROPERTY(int error READ errorIndex NOTIFY flagsChanged)
  Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
  Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
  Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)

 public:
  enum Role { IdentityRole = Qt::UserRole + 1, SelectedRole, FirstColumnRole };

  PagedTableModel(std::vector<TableColumn> columns, QString sortColumn, QObject* parent = nullptr);
  // Sorted by `sortColumn` in the given direction from the start.
  PagedTableModel(std::vector<TableColumn> columns, QString sortColumn, bool ascending,
                  QObject* parent = nullptr);

  void setSource(PagedTableSource* source) { source_ = source; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QVariantList shownColumns() const;
  bool isLoading() const { return isLoading_; }
  bool isFetching() const { return isFetching_; }
  bool hasMore() const { return totalCount_ > 0 && storedCount_ < totalCount_; }
  int totalCount() const { return int(totalCount_); }
  int rowCountProperty() const { return int(rows_.size()); }
  int unreadableCount() const { return int(unreadable_); }
  PagedListError error() const { return error_; }
  int errorIndex() const { return int(error_); }
  QString sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return sortAscending_; }
  int sortFlags() const { return sortAscending_ ? 0 : 1; }
  const FilterMap& filters() const { return filters_; }
  std::int64_t offset() const { return offset_; }
  const std::vector<TableRow>& rows() const { return rows_; }

  // Every row the source's list holds now, the matching stored total, the offset of the next page
  // and how many stored items could not be read; ends the wait of a load and clears the flags. The
  // answer to a reset load replaces the rows (the view starts at the top); any other list takes its
  // rows in as insertions, removals and changes, so the view stays on the rows it shows, unless the
  // rows it shares with the held ones come in another order.
  void showList(std::vector<TableRow> rows, std::int64_t totalCount, std::int64_t storedCount,
                PagedListError error = PagedListError::none, std::int64_t unreadable = 0);

  // reset: from the first page; force: also while a page is on its way.
  Q_INVOKABLE void loadPage(bool reset = false, bool force = false);
  // The sort column; the same column again turns the direction. Reloads from the first page.
  Q_INVOKABLE void sortBy(const QString& column);
  // A column's conditions replaced (none for an empty list); reloads from the first page.
  void setFilter(const QString& column, std::vector<GridFilterCondition> conditions);
  // A name search: a "contains" condition, none for empty text.
  Q_INVOKABLE void search(const QString& column, const QString& text, bool caseSensitive);
  // The same search over several columns at once (an item matching any of them is listed), loaded
  // once.
  Q_INVOKABLE void searchColumns(const QStringList& columns, const QString& text, bool caseSensitive);

  const QStringList& selectedIdentities() const { return selected_; }
  // The selected identities whose rows are held now, in row order.
  QStringList selectedShownIdentities() const;
  int selectedCount() const { return int(selected_.size()); }
  // Every held row is selected (false for an empty table).
  bool allSelected() const;
  bool isSelected(const QString& identity) const { return selected_.contains(identity); }
  Q_INVOKABLE void toggleSelected(int row);
  // All held rows selected, or, when they all are, none of them.
  Q_INVOKABLE void toggleSelectAll();
  void setSelected(const QStringList& identities);
  Q_INVOKABLE void clearSelection() { setSelected({}); }

 Q_SIGNALS:
  void flagsChanged();
  void sortChanged();
  void selectionChanged();
  // A user's own change of the selection (not setSelected): what it added and took away.
  void selectionEdited(const QStringList& added, const QStringList& removed);
  // After each list the source reported.
  void pageLoaded();

 private:
  void selectionDataChanged();
  // The held rows turned into `next` (its cells moved from) by row changes; false, with nothing
  // changed, when the rows both hold are in another order or an identity repeats.
  bool updateRows(std::vector<TableRow>& next);

  std::vector<TableColumn> columns_;
  QString sortColumn_;
  bool sortAscending_ = true;
  FilterMap filters_;
  PagedTableSource* source_ = nullptr;
  std::vector<TableRow> rows_;
  QStringList selected_;
  bool isLoading_ = true;
  bool isFetching_ = false;
  std::int64_t offset_ = 0;
  std::int64_t totalCount_ = 0;
  std::int64_t storedCount_ = 0;
  std::int64_t unreadable_ = 0;
  PagedListError error_ = PagedListError::none;
};

}  // namespace qv
