#pragma once

#include <vector>

#include "ui/navigation.h"

namespace qv {

struct AppRoute;

// A list of routes as a menu shows them (the drawer, the home page's cards, the new-game cards),
// read from the route table. Roles: `route` (the key Navigation.open and Navigation.go take; empty
// for a divider), `iconName`, `labelKey` and `noteKey` (L10n keys; the note's empty when it has none),
// `game` (the game's name for a game's route, else empty).
class RouteMenuModel : public MenuModel {
  Q_OBJECT

 public:
  enum Role { RouteRole = Qt::UserRole + 1, IconRole, LabelKeyRole, NoteKeyRole, GameRole };

  // `routes` names the table's routes in their order, an empty name for a divider; unknown names
  // are left out.
  explicit RouteMenuModel(const std::vector<const char*>& routes, QObject* parent = nullptr);

  int count() const override { return int(rows_.size()); }
  QVariantMap get(int row) const override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<const AppRoute*> rows_;  // null for a divider
};

}  // namespace qv
