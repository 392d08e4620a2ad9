#pragma once

#include <QObject>

#include "app/routing/route_menu_model.h"
#include "platform/router/router.h"
#include "session/navigator.h"

namespace qv {

// The navigator over the app's router: each place goes to the route the route table names it by.
// Also what the app's own frame navigates by in QML (the module Quorvel.Shell's `Navigation`): the
// home, settings and document places, and the menus' routes by the keys their models give.
// No longer the session's navigator once gone. UI thread only.
class RouteNavigator : public QObject, public Navigator {
  Q_OBJECT
  Q_PROPERTY(RouteMenuModel* drawerEntries READ drawerEntries CONSTANT)
  Q_PROPERTY(RouteMenuModel* compactDrawerEntries READ compactDrawerEntries CONSTANT)
  Q_PROPERTY(RouteMenuModel* homeEntries READ homeEntries CONSTANT)
  Q_PROPERTY(RouteMenuModel* newGameEntries READ newGameEntries CONSTANT)

 public:
  explicit RouteNavigator(Router& router, QObject* parent = nullptr);
  ~RouteNavigator() override;

  bool push(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) override;
  bool replace(Place place, std::optional<GameType> game = {}, const QVariant& extra = {}) override;
  bool isCurrent(Place place, std::optional<GameType> game = {}) const override;

  // The home page, in place of the whole stack.
  Q_INVOKABLE void home() { replace(Place::home); }
  Q_INVOKABLE void openContact() { push(Place::contact); }
  Q_INVOKABLE void openPrivacyPolicy() { push(Place::privacyPolicy); }
  Q_INVOKABLE void openTermsOfUse() { push(Place::termsOfUse); }
  // A menu's route, by the key its model gives: on top of the stack (open), or in its place (go).
  Q_INVOKABLE bool open(const QString& routeKey);
  Q_INVOKABLE bool go(const QString& routeKey);

  RouteMenuModel* drawerEntries() { return &drawer_; }
  RouteMenuModel* compactDrawerEntries() { return &compactDrawer_; }
  RouteMenuModel* homeEntries() { return &home_; }
  RouteMenuModel* newGameEntries() { return &newGame_; }

 private:
  Router& router_;
  RouteMenuModel drawer_;
  RouteMenuModel compactDrawer_;
  RouteMenuModel home_;
  RouteMenuModel newGame_;
};

}  // namespace qv
