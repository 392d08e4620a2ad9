/*
 * Binds the shared game leave policy to the X01 controller and the "x01" name.
 */
#include "app/routing/x01_match_leave.h"

#include "app/routing/game_match_leave.h"

namespace qv {

MatchLeavePolicy x01MatchLeavePolicy(std::function<std::optional<User>()> currentUser) {
  return gameMatchLeavePolicy<X01GameController>(QStringLiteral("x01"), std::move(currentUser));
}

}  // namespace qv
