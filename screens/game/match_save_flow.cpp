/*
 * Saves a finished match as soon as there is a user to save it for, trying again every 200 ms
 * until then. The saving flag is set before the wait begins, so repeated calls meanwhile do
 * nothing.
 */
#include "screens/game/match_save_flow.h"

namespace qv {
namespace {

constexpr int kUserWaitMs = 200;

}  // namespace

MatchSaveFlow::MatchSaveFlow(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {
  userWait_.setInterval(kUserWaitMs);
  connect(&userWait_, &QTimer::timeout, this, [this] { start(); });
}

bool MatchSaveFlow::saved() const {
  const std::string uid = hooks_.gameUid();
  return !uid.empty() && savedUid_ == uid;
}

void MatchSaveFlow::save() {
  if (saving_ || saved() || !hooks_.finished()) return;
  saving_ = true;
  Q_EMIT stateChanged();
  start();
}

void MatchSaveFlow::start() {
  const std::optional<User> user = hooks_.currentUser ? hooks_.currentUser() : std::nullopt;
  if (!user) {
    userWait_.start();
    return;
  }
  userWait_.stop();
  // The uid is captured along with the request, so an answer that arrives after a rematch began
  // marks the old game as stored.
  hooks_.requestSave(*user).then(this, [this, uid = hooks_.gameUid()](bool stored) {
    saving_ = false;
    if (stored) savedUid_ = uid;
    Q_EMIT stateChanged();
  });
}

}  // namespace qv
