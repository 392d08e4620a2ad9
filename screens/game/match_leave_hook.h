#pragma once

#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/router/router.h"

namespace qv {

// What a match route's leave hook needs of the match it guards, by the route's extra.
struct MatchLeavePolicy {
  QString gameType;  // "x01", "cricket" or "aroundTheClock"; sent with the exit events
  std::function<bool(const QVariant& extra)> isMatch;     // the extra is the route's game controller
  std::function<bool(const QVariant& extra)> isFinished;  // its game has finished and is stored
  // Saves the game; answers true when the page may go.
  std::function<QFuture<bool>(const QVariant& extra)> saveAndLeave;
};

// The choice offered by "LeaveGameDialog" while a match page is about to go: stay, leave without
// saving, or save and leave. The dialog reads it from its extra and calls one of the invokables;
// the answer closes the dialog (save and leave only once the save said yes, and only if the dialog
// is still on top). One save runs at a time: presses while it runs are ignored, and a save that
// fails or says no leaves the dialog open for another try. Lives as long as its dialog. UI thread only.
class LeaveMatchRequest : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by a match route's leave hook")
  Q_PROPERTY(QString gameType READ gameType CONSTANT)
  // False when the route was handed something else than its match: the dialog offers nothing.
  Q_PROPERTY(bool hasChoices READ hasChoices CONSTANT)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

 public:
  LeaveMatchRequest(Router& router, MatchLeavePolicy policy, QVariant extra, QObject* parent = nullptr);

  QString gameType() const { return policy_.gameType; }
  bool hasChoices() const { return policy_.isMatch(extra_); }
  bool saving() const { return saving_; }
  void setDialogEntry(int entryId) { dialogEntry_ = entryId; }

  Q_INVOKABLE void stay();
  Q_INVOKABLE void leave();
  Q_INVOKABLE void saveAndLeave();

 Q_SIGNALS:
  void savingChanged();

 private:
  void close(bool leave);

  Router& router_;
  MatchLeavePolicy policy_;
  QVariant extra_;
  int dialogEntry_ = 0;
  bool saving_ = false;
};

// Guards `routeName`: leaving it asks through LeaveGameDialog, unless its game has finished. A
// dialog closed without an answer keeps the page.
void installMatchLeaveHook(Router& router, const QString& routeName, MatchLeavePolicy policy);

}  // namespace qv
