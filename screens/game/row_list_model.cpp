/*
 * Stores the rows of a view and, for each new list, chooses between updating rows in place and
 * resetting the model. The choice compares the value under keyName_ position by position, so the
 * same keys in another order count as a change.
 */
#include "screens/game/row_list_model.h"

namespace qv {

RowListModel::RowListModel(QString keyName, QObject* parent)
    : QAbstractListModel(parent), keyName_(std::move(keyName)) {}

int RowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size() || role != Qt::UserRole) return {};
  return rows_.at(index.row());
}

QHash<int, QByteArray> RowListModel::roleNames() const { return {{Qt::UserRole, QByteArrayLiteral("modelData")}}; }

void RowListModel::setRows(QVariantList rows) {
  bool sameKeys = rows.size() == rows_.size();
  for (qsizetype i = 0; sameKeys && i < rows.size(); ++i) {
    // Rows that lack the key compare as equal here, and then the length alone decides.
    sameKeys = rows.at(i).toMap().value(keyName_) == rows_.at(i).toMap().value(keyName_);
  }
  if (!sameKeys) {
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    // Emitted after the reset so that listeners already read the new count.
    if (countChanges) Q_EMIT countChanged();
    return;
  }
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows.at(i) == rows_.at(i)) continue;
    rows_[i] = rows.at(i);
    Q_EMIT dataChanged(index(int(i)), index(int(i)), {Qt::UserRole});
  }
}

}  // namespace qv
