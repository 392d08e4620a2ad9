#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace qv {

// One named route of the route tree. `path` is the route's own segment ("/" for the top
// route); its location is the parent's location joined with the segment. The router hands
// `page` and `pageProperties` to whoever shows the page; it does not read them.
struct RouteDefinition {
  QString name;
  QString path;
  QString parent;  // the parent route's name; empty for the top route
  QString page;
  QVariantMap pageProperties;
  // When set, the navigation's extra must be of this kind (a QObject inheriting this class,
  // or a value of this meta type); otherwise the entry shows the router's empty page.
  QString extraKind;
};

// What the router is configured with: the routes, each parent before its children and
// children in their order, and the page shown for an entry whose extra is of the wrong kind.
struct RouterConfig {
  std::vector<RouteDefinition> routes;
  QString emptyPage;
};

// One entry of the navigation stack: a page of a route, or a dialog above the pages.
struct RouteEntry {
  int id = 0;        // unique for the router's lifetime
  QString name;      // route name, or the dialog's name
  QString location;  // a dialog's is that of the page below it
  QString page;
  QVariantMap pageProperties;
  QVariant extra;
  bool dialog = false;
};

}  // namespace qv
