#pragma once

#include <QFuture>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "domain/user.h"
#include "screens/game/match_leave_hook.h"

namespace qv {

// The leave policy of a match route whose extra is the shared_ptr of a game controller `C` (one
// built on GameController): a finished game goes without a question; save and leave asks the
// controller to save for the loaded user and lets the page go once the save succeeded (never
// without a user).
template <class C>
MatchLeavePolicy gameMatchLeavePolicy(QString gameType, std::function<std::optional<User>()> currentUser) {
  const auto controllerOf = [](const QVariant& extra) -> C* {
    if (!extra.canConvert<std::shared_ptr<C>>()) return nullptr;
    return extra.value<std::shared_ptr<C>>().get();
  };
  MatchLeavePolicy policy;
  policy.gameType = std::move(gameType);
  policy.isMatch = [controllerOf](const QVariant& extra) { return controllerOf(extra) != nullptr; };
  policy.isFinished = [controllerOf](const QVariant& extra) {
    const C* controller = controllerOf(extra);
    // A finished game not stored whole yet (its save still runs, or it or its statistics failed)
    // is asked about like an unfinished one: leaving without a word would lose it.
    return controller != nullptr && controller->isFinished() && controller->isStored();
  };
  policy.saveAndLeave = [controllerOf,
                         currentUser = std::move(currentUser)](const QVariant& extra) -> QFuture<bool> {
    C* controller = controllerOf(extra);
    const std::optional<User> user = currentUser();
    if (controller == nullptr || !user) return QtFuture::makeReadyFuture(false);
    return controller->saveBeforeLeaving(*user);
  };
  return policy;
}

}  // namespace qv
