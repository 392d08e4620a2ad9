#pragma once

#include <functional>
#include <memory>

#include "participants/player_form_controller.h"
#include "participants/players_table_controller.h"
#include "participants/team_form_controller.h"
#include "participants/teams_table_controller.h"
#include "user/user_controller.h"

namespace qv {

// What the participants screen and its dialogs are made with; the app fills it from the service
// locator. `user` is the app-wide user controller and outlives every screen.
struct ParticipantsServices {
  std::function<std::shared_ptr<PlayersTableController>()> playersTable;
  std::function<std::shared_ptr<TeamsTableController>()> teamsTable;
  std::function<std::shared_ptr<PlayerFormController>()> playerForm;
  std::function<std::shared_ptr<TeamFormController>()> teamForm;
  std::function<std::shared_ptr<GetTeamsOfPlayersUseCase>()> teamsOfPlayers;
  std::function<std::shared_ptr<GetPlayersUseCase>()> players;
  UserController* user = nullptr;
};

}  // namespace qv
