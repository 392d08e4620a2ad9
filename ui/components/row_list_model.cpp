/*
 * Serves a list of maps to a view and decides, when new rows arrive, between updating in place and
 * resetting. Role numbers follow from the order of the role names: the whole row sits at
 * Qt::UserRole and the named fields come right after it, and data() undoes the numbering
 * roleNames() gives out.
 */
#include "ui/components/row_list_model.h"

namespace qv {

RowListModel::RowListModel(QObject* parent) : QAbstractListModel(parent) {}

RowListModel::RowListModel(QString keyName, QStringList roles, QObject* parent)
    : QAbstractListModel(parent), keyName_(std::move(keyName)), roles_(std::move(roles)) {}

int RowListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  if (role == Qt::UserRole) return rows_.at(index.row());
  // The first named role is UserRole + 1, so UserRole + 2 gives field 1. Roles below UserRole,
  // such as Qt::DisplayRole, come out negative and read as empty.
  const int field = role - Qt::UserRole - 1;
  if (field < 0 || field >= roles_.size()) return {};
  return rows_.at(index.row()).toMap().value(roles_.at(field));
}

QHash<int, QByteArray> RowListModel::roleNames() const {
  QHash<int, QByteArray> names{{Qt::UserRole, QByteArrayLiteral("modelData")}};
  for (qsizetype i = 0; i < roles_.size(); ++i)
    names.insert(Qt::UserRole + 1 + int(i), roles_.at(i).toUtf8());
  return names;
}

QVariantMap RowListModel::get(int row) const {
  return row >= 0 && row < rows_.size() ? rows_.at(row).toMap() : QVariantMap();
}

void RowListModel::setRows(QVariantList rows) {
  // Keys are compared position by position, so a swap of two rows counts as a change of keys. Two
  // empty lists match and emit nothing.
  bool sameKeys = rows.size() == rows_.size();
  for (qsizetype i = 0; sameKeys && i < rows.size(); ++i) {
    sameKeys = rows.at(i).toMap().value(keyName_) == rows_.at(i).toMap().value(keyName_);
  }
  if (!sameKeys) {
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (countChanges) Q_EMIT countChanged();
    Q_EMIT rowsChanged();
    return;
  }
  bool changed = false;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows.at(i) == rows_.at(i)) continue;
    // Stored before the signal, as views read the row back while handling it.
    rows_[i] = rows.at(i);
    changed = true;
    Q_EMIT dataChanged(index(int(i)), index(int(i)));
  }
  if (changed) Q_EMIT rowsChanged();
}

}  // namespace qv
