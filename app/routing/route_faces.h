#pragma once

#include <vector>

#include "app/routing/app_routes.h"
#include "participants/participants_services.h"
#include "screens/statistics/participants_agg_stats_face.h"

namespace qv {

// What the route table's two units share: the participants' services a set-up or participants page
// is made with, the settings page's face, and every listed game's own routes (game_routes.cpp).
ParticipantsServices participantsServices(UserController* user);
// The statistics chooser's services: each listed game's players' and teams' controllers from the
// service locator.
AggStatsChooserServices aggStatsChooserServices(UserController* user);
PageFace settingsFace();
void addGameRoutes(std::vector<AppRoute>& routes);

}  // namespace qv
