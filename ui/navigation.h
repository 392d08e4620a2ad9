#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include "session/navigator.h"

namespace qv {

// What the app's frame navigates by in QML (the module Quorvel.Ui's `Navigation`): the home,
// settings and document places, and the menus' routes by the keys their models give. The routing
// layer implements it from its route table. UI thread only.
class Navigation : public QObject, public Navigator {
  Q_OBJECT
  // The menus' rows (route, iconName, labelKey, noteKey, game).
  Q_PROPERTY(QAbstractItemModel* drawerEntries READ drawerEntries CONSTANT)
  Q_PROPERTY(QAbstractItemModel* compactDrawerEntries READ compactDrawerEntries CONSTANT)
  Q_PROPERTY(QAbstractItemModel* homeEntries READ homeEntries CONSTANT)
  Q_PROPERTY(QAbstractItemModel* newGameEntries READ newGameEntries CONSTANT)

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

  virtual QAbstractItemModel* drawerEntries() = 0;
  virtual QAbstractItemModel* compactDrawerEntries() = 0;
  virtual QAbstractItemModel* homeEntries() = 0;
  virtual QAbstractItemModel* newGameEntries() = 0;
};

}  // namespace qv
