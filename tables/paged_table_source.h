#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>

#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// One column of a paged table. Hidden columns keep their cells (ids, uids) but are not drawn.
struct TableColumn {
  QString name;
  QString titleKey;
  bool hidden = false;
  bool sortable = false;
};

// One row: the identity it is selected by (an uid) and its cells by column name.
struct TableRow {
  QString identity;
  QVariantMap cells;
};

// What a table asks its source for: the page from `offset` (0 ascending, 1 descending).
struct TablePageRequest {
  std::int64_t offset = 0;
  int sortFlags = 0;
  FilterMap filters;
};

// Where a paged table's rows come from, usually a list controller. requestPage() only asks; the
// source answers later through PagedTableModel::showList(), after every state of its list. UI
// thread only.
class PagedTableSource {
 public:
  virtual ~PagedTableSource() = default;
  // False while nothing can be asked for (no user loaded yet): the table then keeps waiting.
  virtual bool canLoad() const = 0;
  virtual void requestPage(const TablePageRequest& request) = 0;
};

}  // namespace qv
