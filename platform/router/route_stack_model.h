#pragma once

#include <QAbstractListModel>
#include <QList>

#include "platform/router/route_definition.h"

namespace qv {

// The router's navigation stack as a list model, bottom entry first, so that a StackView can
// follow it (rows are only ever appended at the end or removed from the end). Changed only by
// the router. UI thread only.
class RouteStackModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role {
    EntryIdRole = Qt::UserRole + 1,
    NameRole,
    LocationRole,
    PageRole,
    PagePropertiesRole,
    ExtraRole,
    DialogRole,
    InputsRole
  };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The entry at `row` as a map keyed by the role names; empty when out of range.
  Q_INVOKABLE QVariantMap get(int row) const;

  const QList<RouteEntry>& entries() const { return entries_; }
  void append(const QList<RouteEntry>& entries);
  void truncate(qsizetype count);

 private:
  QList<RouteEntry> entries_;
};

}  // namespace qv
