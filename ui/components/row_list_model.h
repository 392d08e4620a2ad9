#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace qv {

// A list of rows (maps) for a view whose delegates should live as long as their rows do: new rows
// for the same keys, in the same order, only update the rows that changed; any other change resets
// the list. Each of `roles` is a named role reading that field of a row; the whole row is
// `modelData`. Made by the faces; QML makes one only to hold a copy of rows (or in tests), setting
// `keyName` and `roles` first.
class RowListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(QString keyName READ keyName WRITE setKeyName)
  Q_PROPERTY(QStringList roles READ roles WRITE setRoles)
  Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)

 public:
  explicit RowListModel(QObject* parent = nullptr);
  RowListModel(QString keyName, QStringList roles, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_.size()); }
  const QString& keyName() const { return keyName_; }
  void setKeyName(QString keyName) { keyName_ = std::move(keyName); }
  const QStringList& roles() const { return roles_; }
  void setRoles(QStringList roles) { roles_ = std::move(roles); }
  const QVariantList& rows() const { return rows_; }
  void setRows(QVariantList rows);
  // The row at `row`, empty past the end.
  Q_INVOKABLE QVariantMap get(int row) const;

 Q_SIGNALS:
  void countChanged();
  void rowsChanged();

 private:
  QString keyName_;
  QStringList roles_;
  QVariantList rows_;
};

}  // namespace qv
