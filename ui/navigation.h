#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "session/navigator.h"

namespace qv {

// A menu's rows as the route table gives them (the drawer, the home page's cards, the new-game
// cards). Roles: `route` (the key Navigation.open and Navigation.go take; empty for a divider),
// `iconName`, `labelKey`, `noteKey` and `game`.
class MenuModel : public QAbstractListModel {
  Q_OBJECT
  QML_NAMED_ELEMENT(RouteMenuModel)
  QML_UNCREATABLE("made by the navigation")
  Q_PROPERTY(int count READ count CONSTANT)

 public:
  using QAbstractListModel::QAbstractListModel;

  virtual int count() const = 0;
  // A row's roles by name, for a view that lays the rows out itself; empty for a row out of range.
  Q_INVOKABLE virtual QVariantMap get(int row) const = 0;
};

// What the app's frame navigates by in QML (the module Quorvel.Ui's `Navigation`): the home,
// settings and document places, and the menus' routes by the keys their models give. The routing
// layer implements it from its route table. UI thread only.
class Navigation : public QObject, public Navigator {
  Q_OBJECT
  Q_PROPERTY(qv::MenuModel* drawerEntries READ drawerEntries CONSTANT)
  Q_PROPERTY(qv::MenuModel* compactDrawerEntries READ compactDrawerEntries CONSTANT)
  Q_PROPERTY(qv::MenuModel* homeEntries READ homeEntries CONSTANT)
  Q_PROPERTY(qv::MenuModel* newGameEntries READ newGameEntries CONSTANT)

 public:
  using QObject::QObject;

  // The home page, in place of the whole stack.
  Q_INVOKABLE void home() { replace(Place::home); }
  Q_INVOKABLE void openContact() { push(Place::contact); }
  Q_INVOKABLE void openPrivacyPolicy() { push(Place::privacyPolicy); }
  Q_INVOKABLE void openTermsOfUse() { push(Place::termsOfUse); }
  // A menu's route, by the key its model gives: on top of the stack (open), or in its place (go).
  Q_INVOKABLE virtual bool open(const QString& routeKey) = 0;
  Q_INVOKABLE virtual bool go(const QString& routeKey) = 0;

  virtual MenuModel* drawerEntries() = 0;
  virtual MenuModel* compactDrawerEntries() = 0;
  virtual MenuModel* homeEntries() = 0;
  virtual MenuModel* newGameEntries() = 0;
};

}  // namespace qv
