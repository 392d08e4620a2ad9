#pragma once

#include <QMetaType>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/x01_game_controller.h"
#include "screens/game/match_leave_hook.h"

// The extra of the X01 match route: the controller of the match, which the page shares and does
// not close.
Q_DECLARE_METATYPE(std::shared_ptr<qv::X01GameController>)

namespace qv {

// The X01 match route's leave policy: a finished game goes without a question; save and leave asks
// the controller to save for the loaded user and lets the page go once the save succeeded (never
// without a user).
MatchLeavePolicy x01MatchLeavePolicy(std::function<std::optional<User>()> currentUser);

}  // namespace qv
