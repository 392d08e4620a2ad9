/*
 * Runs one save at a time through a completer that the request's receiver answers. While no user
 * is loaded, the timer repeats the attempt every 200 ms with the saving flag still set.
 */
#include "screens/game/match_save_runner.h"

#include <QFuture>

namespace qv {
namespace {
constexpr int kUserWaitMs = 200;
}

MatchSaveRunner::MatchSaveRunner(CurrentUser currentUser, Request request, QObject* parent)
    : QObject(parent), currentUser_(std::move(currentUser)), request_(std::move(request)) {
  userWait_.setInterval(kUserWaitMs);
  connect(&userWait_, &QTimer::timeout, this, [this] { attempt(); });
}

void MatchSaveRunner::save(const std::string& gameUid) {
  if (saving_ || isSaved(gameUid)) return;
  saving_ = true;
  // Kept because the timer's later attempts carry no uid of their own.
  pendingUid_ = gameUid;
  Q_EMIT stateChanged();
  attempt();
}

void MatchSaveRunner::attempt() {
  const std::optional<User> user = currentUser_ ? currentUser_() : std::nullopt;
  if (!user) {
    userWait_.start();
    return;
  }
  userWait_.stop();
  auto completer = std::make_shared<SaveCompleter>();
  completer->future().then(this, [this, uid = pendingUid_](bool stored) {
    saving_ = false;
    if (stored) savedUid_ = uid;
    Q_EMIT stateChanged();
  });
  request_(*user, completer);
}

}  // namespace qv
