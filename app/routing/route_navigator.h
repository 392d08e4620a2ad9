#pragma once

#include <QObject>

#include "app/routing/route_menu_model.h"
#include "platform/router/router.h"
#include "ui/navigation.h"

namespace qv {

// The navigator over the app's router: each place goes to the route the route table names it by,
// and each menu lists the table's rows. No longer the session's navigator once gone. UI thread only.
class RouteNavigator : public Navigation {
  Q_OBJECT

 public:
  explicit RouteNavigator(Router& router, QObject* parent = nullptr);
  ~RouteNavigator() override;

  bool push(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) override;
  bool replace(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) override;
  bool isCurrent(Place place, std::optional<GameType> game = {}) const override;

  bool open(const QString& routeKey) override;
  bool go(const QString& routeKey) override;

  RouteMenuModel* drawerEntries() override { return &drawer_; }
  RouteMenuModel* compactDrawerEntries() override { return &compactDrawer_; }
  RouteMenuModel* homeEntries() override { return &home_; }
  RouteMenuModel* newGameEntries() override { return &newGame_; }

 private:
  Router& router_;
  RouteMenuModel drawer_;
  RouteMenuModel compactDrawer_;
  RouteMenuModel home_;
  RouteMenuModel newGame_;
};

}  // namespace qv
