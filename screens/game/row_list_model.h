#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QVariantList>

namespace qv {

// A list of rows (maps) for a view whose delegates should live as long as their rows do: new rows
// for the same keys, in the same order, only update the rows that changed; any other change resets
// the list. Its one role reaches delegates as `modelData`.
class RowListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by a match screen's face")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit RowListModel(QString keyName, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_.size()); }
  const QVariantList& rows() const { return rows_; }
  void setRows(QVariantList rows);

 Q_SIGNALS:
  void countChanged();

 private:
  QString keyName_;
  QVariantList rows_;
};

}  // namespace qv
