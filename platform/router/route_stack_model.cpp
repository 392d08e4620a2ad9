/*
 * Exposes the router's entries to views, one row per entry and one role per visible field. append
 * and truncate change the list between Qt's begin and end calls, which attached views rely on to
 * follow it.
 */
#include "platform/router/route_stack_model.h"

namespace qv {

int RouteStackModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(entries_.size());
}

QVariant RouteStackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= entries_.size()) return {};
  const RouteEntry& entry = entries_[index.row()];
  switch (role) {
    case EntryIdRole:
      return entry.id;
    case NameRole:
      return entry.name;
    case LocationRole:
      return entry.location;
    case PageRole:
      return entry.page;
    case PagePropertiesRole:
      return entry.pageProperties;
    case ExtraRole:
      return entry.extra;
    case DialogRole:
      return entry.dialog;
    case InputsRole:
      return entry.inputs;
    default:
      // An entry's face has no role of its own; views reach it through the inputs.
      return {};
  }
}

QHash<int, QByteArray> RouteStackModel::roleNames() const {
  return {{EntryIdRole, "entryId"},
          {NameRole, "name"},
          {LocationRole, "location"},
          {PageRole, "page"},
          {PagePropertiesRole, "pageProperties"},
          {ExtraRole, "extra"},
          {DialogRole, "dialog"},
          {InputsRole, "inputs"}};
}

QVariantMap RouteStackModel::get(int row) const {
  QVariantMap map;
  if (row < 0 || row >= entries_.size()) return map;
  const auto roles = roleNames();
  for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
    // Goes through data(), so a role added to both roleNames() and data() appears here too.
    map.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
  }
  return map;
}

void RouteStackModel::append(const QList<RouteEntry>& entries) {
  if (entries.isEmpty()) return;
  // Both row numbers are inclusive: three entries added to two are rows 2 to 4. An empty list
  // would give a last row before the first, hence the early return.
  beginInsertRows({}, int(entries_.size()), int(entries_.size() + entries.size() - 1));
  entries_.append(entries);
  endInsertRows();
}

void RouteStackModel::truncate(qsizetype count) {
  if (count >= entries_.size()) return;
  beginRemoveRows({}, int(count), int(entries_.size() - 1));
  entries_.resize(count);
  endRemoveRows();
}

}  // namespace qv
