/*
 * Holds a match page back until the user has answered. The hook lets a finished match go at once;
 * otherwise it creates a request, opens the dialog on it and gives it the dialog's entry id. The
 * request answers by popping that dialog with a bool, which comes back through the dialog's
 * callback as the answer to the router.
 */
#include "screens/game/match_leave_hook.h"

#include <QFutureWatcher>
#include <QPointer>

#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"

namespace qv {

LeaveMatchRequest::LeaveMatchRequest(Router& router, MatchLeavePolicy policy, QVariant extra, QObject* parent)
    : QObject(parent), router_(router), policy_(std::move(policy)), extra_(std::move(extra)) {}

void LeaveMatchRequest::stay() { close(false); }

void LeaveMatchRequest::leave() {
  if (!hasChoices()) return;
  analytics::logAnalyticsEvent(QLatin1String(analytics::kExitGame),
                               {{QLatin1String(analytics::kGameTypeParameter), policy_.gameType}});
  close(true);
}

void LeaveMatchRequest::saveAndLeave() {
  if (!hasChoices() || saving_) return;
  analytics::logAnalyticsEvent(QLatin1String(analytics::kExitAndSaveGame),
                               {{QLatin1String(analytics::kGameTypeParameter), policy_.gameType}});
  saving_ = true;
  Q_EMIT savingChanged();
  // The watcher belongs to the request, so once the request is deleted a late save result no
  // longer reaches this handler.
  auto* watcher = new QFutureWatcher<bool>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    saving_ = false;
    Q_EMIT savingChanged();
    const QFuture<bool> future = watcher->future();
    // A future can finish without a result, for instance when cancelled, so the count is checked
    // before the result is read.
    bool saved = false;
    try {
      saved = future.resultCount() > 0 && future.result();
    } catch (...) {
      saved = false;  // a failed save keeps the dialog open, as a refused one does
    }
    if (saved) close(true);
  });
  // Set only after the connection is made, so that the finished signal cannot be missed.
  watcher->setFuture(policy_.saveAndLeave(extra_));
}

void LeaveMatchRequest::close(bool leave) {
  const auto& entries = router_.entries();
  // A pop takes the top entry, so without this check a late answer could close some other page.
  if (entries.isEmpty() || entries.last().id != dialogEntry_) return;  // no longer on screen
  router_.pop(leave);
}

void installMatchLeaveHook(Router& router, const QString& routeName, MatchLeavePolicy policy) {
  router.setLeaveHook(routeName, [&router, policy](const RouteEntry& entry, Router::LeaveAnswer answer) {
    if (policy.isMatch(entry.extra) && policy.isFinished(entry.extra)) {
      answer(true);
      return;
    }
    auto* request = new LeaveMatchRequest(router, policy, entry.extra, &router);
    const int dialog =
        router.openDialog(QStringLiteral("LeaveGameDialog"), QVariant::fromValue<QObject*>(request),
                          [request, answer](const QVariant& result) {
                            request->deleteLater();
                            // A dialog closed without a result gives an invalid QVariant, which
                            // reads as false.
                            answer(result.toBool());
                          });
    request->setDialogEntry(dialog);
  });
}

}  // namespace qv
