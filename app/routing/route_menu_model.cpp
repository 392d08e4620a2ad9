/*
 * Looks up route names in the route table once, at construction, and answers views from the row
 * pointers it kept. The rows own nothing, so the table's entries must outlive the model. A null
 * row is a divider and gives an empty string for each role, which is why data() checks the pointer
 * before reading through it. get() is built from roleNames() and data(), so both must know a role
 * for it to show up there.
 */
#include "app/routing/route_menu_model.h"

#include "app/routing/app_routes.h"
#include "domain/value/enum_info.h"

namespace qv {

RouteMenuModel::RouteMenuModel(const std::vector<const char*>& routes, QObject* parent) : MenuModel(parent) {
  // Names "A", "" and an unknown "B" give two rows, A's entry and a null, so a row can differ from
  // its position in `routes`.
  for (const char* name : routes) {
    if (!*name) {
      rows_.push_back(nullptr);
    } else if (const AppRoute* route = routeNamed(QString::fromLatin1(name))) {
      rows_.push_back(route);
    }
  }
}

int RouteMenuModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RouteMenuModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const AppRoute* route = rows_[std::size_t(index.row())];
  const auto text = [route](const char* AppRoute::*field) {
    return route ? QString::fromLatin1(route->*field) : QString();
  };
  switch (role) {
    case RouteRole:
      return text(&AppRoute::name);
    case IconRole:
      return text(&AppRoute::icon);
    case LabelKeyRole:
      // An empty menu label falls back to the page's title key.
      if (route && !*route->menuLabelKey) return text(&AppRoute::titleKey);
      return text(&AppRoute::menuLabelKey);
    case NoteKeyRole:
      return text(&AppRoute::menuNoteKey);
    case GameRole:
      if (!route || !route->game) return QString();
      {
        const std::string_view name = enumName(*route->game);
        // A string_view need not end in a null character, so its length goes along.
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
      }
    default:
      return {};
  }
}

QVariantMap RouteMenuModel::get(int row) const {
  QVariantMap roles;
  if (row < 0 || row >= count()) return roles;
  const QModelIndex at = index(row);
  const QHash<int, QByteArray> names = roleNames();
  for (auto it = names.begin(); it != names.end(); ++it)
    roles.insert(QString::fromLatin1(it.value()), data(at, it.key()));
  return roles;
}

QHash<int, QByteArray> RouteMenuModel::roleNames() const {
  return {{RouteRole, "route"},
          {IconRole, "iconName"},
          {LabelKeyRole, "labelKey"},
          {NoteKeyRole, "noteKey"},
          {GameRole, "game"}};
}

}  // namespace qv
