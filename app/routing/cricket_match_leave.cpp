/*
 * Applies the shared game leave policy to CricketGameController, under the game type name
 * "cricket".
 */
#include "app/routing/cricket_match_leave.h"

#include "app/routing/game_match_leave.h"

namespace qv {

MatchLeavePolicy confirmLeaveCricketMatch(std::function<std::optional<User>()> currentUser) {
  return gameMatchLeavePolicy<CricketGameController>(QStringLiteral("cricket"), std::move(currentUser));
}

}  // namespace qv
