#pragma once

#include <QMetaType>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/atc_game_controller.h"
#include "screens/game/match_leave_hook.h"

// The extra of the Around-the-clock match route: the controller of the match, which the page shares
// and does not close.
Q_DECLARE_METATYPE(std::shared_ptr<qv::AtcGameController>)

namespace qv {

// The Around-the-clock match route's leave policy: a finished game goes without a question; save
// and leave asks the controller to save for the loaded user and lets the page go only once the save
// succeeded (never without a user).
MatchLeavePolicy confirmLeaveAtcMatch(std::function<std::optional<User>()> currentUser);

}  // namespace qv
