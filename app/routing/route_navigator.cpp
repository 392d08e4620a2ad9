/*
 * Turns places and menu keys into route names through the route table and passes those to the
 * router. An empty name means the table has no such route, and the caller then gets false without
 * the router being asked to move. Menu keys take the same two router calls as places, but carry no
 * extra.
 */
#include "app/routing/route_navigator.h"

#include "app/routing/app_routes.h"

namespace qv {
namespace {

// The name of the route a menu's key names: only a route of the table.
QString knownRoute(const QString& key) {
  const AppRoute* route = routeNamed(key);
  return route ? QString::fromLatin1(route->name) : QString();
}

QString routeName(Place place, std::optional<GameType> game) {
  const AppRoute* route = routeOfPlace(place, game);
  return route ? QString::fromLatin1(route->name) : QString();
}

}  // namespace

// The menus are members as well as children: they are destroyed before the QObject base, so it
// never deletes them itself.
RouteNavigator::RouteNavigator(Router& router, QObject* parent)
    : Navigation(parent),
      router_(router),
      drawer_(drawerRoutes(), this),
      compactDrawer_(compactDrawerRoutes(), this),
      home_(homeRoutes(), this),
      newGame_(newGameRoutes(), this) {}

RouteNavigator::~RouteNavigator() {
  if (Navigator::current() == this) Navigator::setCurrent(nullptr);
}

bool RouteNavigator::push(Place place, std::optional<GameType> game, const QVariant& extra) {
  const QString name = routeName(place, game);
  // Only a negative result counts as failure; 0 is a success.
  return !name.isEmpty() && router_.push(name, extra) >= 0;
}

bool RouteNavigator::replace(Place place, std::optional<GameType> game, const QVariant& extra) {
  const QString name = routeName(place, game);
  return !name.isEmpty() && router_.replace(name, extra);
}

bool RouteNavigator::isCurrent(Place place, std::optional<GameType> game) const {
  const QString name = routeName(place, game);
  // Without the empty check, an unknown place would match an empty current name.
  return !name.isEmpty() && router_.currentName() == name;
}

bool RouteNavigator::open(const QString& routeKey) {
  const QString name = knownRoute(routeKey);
  return !name.isEmpty() && router_.push(name) >= 0;
}

bool RouteNavigator::go(const QString& routeKey) {
  const QString name = knownRoute(routeKey);
  return !name.isEmpty() && router_.replace(name);
}

}  // namespace qv
