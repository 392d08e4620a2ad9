/*
 * Applies the shared game leave policy to AtcGameController, under the game type name
 * "aroundTheClock".
 */
#include "app/routing/atc_match_leave.h"

#include "app/routing/game_match_leave.h"

namespace qv {

MatchLeavePolicy confirmLeaveAtcMatch(std::function<std::optional<User>()> currentUser) {
  return gameMatchLeavePolicy<AtcGameController>(QStringLiteral("aroundTheClock"), std::move(currentUser));
}

}  // namespace qv
