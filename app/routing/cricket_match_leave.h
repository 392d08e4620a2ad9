#pragma once

#include <QMetaType>
#include <functional>
#include <memory>
#include <optional>

#include "domain/user.h"
#include "engines/controllers/cricket_game_controller.h"
#include "screens/game/match_leave_hook.h"

// The extra of the Cricket match route: the controller of the match, which the page shares and does
// not close.
Q_DECLARE_METATYPE(std::shared_ptr<qv::CricketGameController>)

namespace qv {

// The Cricket match route's leave hook: a finished and stored game goes without a question; save
// and leave waits for the save for the loaded user and keeps the page when it failed.
MatchLeavePolicy confirmLeaveCricketMatch(std::function<std::optional<User>()> currentUser);

}  // namespace qv
