/*
 * Binds the shared leave policy to X01GameController and the string "x01", moving `currentUser`
 * into it.
 */
#include "app/shell/x01_match_leave.h"

#include "app/shell/game_match_leave.h"

namespace qv {

MatchLeavePolicy x01MatchLeavePolicy(std::function<std::optional<User>()> currentUser) {
  return gameMatchLeavePolicy<X01GameController>(QStringLiteral("x01"), std::move(currentUser));
}

}  // namespace qv
