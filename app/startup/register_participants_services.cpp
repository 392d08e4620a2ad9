/*
 * Registers the player and team services in layers: each lazy-singleton repository takes the
 * database holder and a mapper, the addUseCase rows take a repository, and each controller takes
 * use cases. The lambdas look their dependencies up only when the locator runs them, so the rows
 * may stand in any order here, and a controller can be listed before a use case it needs.
 */
#include "app/startup/locator_type_names.h"
#include "app/startup/service_blocks.h"
#include "participants/player_form_controller.h"
#include "participants/players_table_controller.h"
#include "participants/team_form_controller.h"
#include "participants/teams_table_controller.h"
#include "repositories/participants/players_repository_impl.h"
#include "repositories/participants/teams_repository_impl.h"
#include "repositories/participants/unused_participants_use_cases.h"
#include "session/database_holder.h"

namespace qv {

// Players and teams: their repositories, use cases, table and form controllers. The mappers are
// shared constants.
void addParticipantsServices(RegistrationPlan& plan) {
  // Registered as a factory, yet the function-local static makes every lookup return the same
  // mapper, built on the first call and kept until the program ends.
  plan.addFactory<PlayerEntityMapper>([](ServiceLocator&) {
    static const auto mapper = std::make_shared<PlayerEntityMapper>();
    return mapper;
  });
  plan.addFactory<TeamEntityMapper>([](ServiceLocator&) {
    static const auto mapper = std::make_shared<TeamEntityMapper>();
    return mapper;
  });
  // One repository serves all lookups of one locator, so the use cases below that take it share it
  // even though they are themselves built anew each time.
  plan.addLazySingleton<PlayersRepository>([](ServiceLocator& l) {
    return std::make_shared<PlayersRepositoryImpl>(l.get<DatabaseHolderContract>(),
                                                   l.get<PlayerEntityMapper>());
  });
  // Reads through the players' repository although the team form takes it, so building a
  // TeamFormController reaches both repositories.
  plan.addUseCase<GetTeamPlayersUseCase, PlayersRepository>();
  plan.addLazySingleton<TeamsRepository>([](ServiceLocator& l) {
    return std::make_shared<TeamsRepositoryImpl>(l.get<DatabaseHolderContract>(), l.get<TeamEntityMapper>());
  });
  plan.addStateless<UnusedPlayersUseCase>();
  plan.addUseCase<CountPlayersUseCase, PlayersRepository>();
  plan.addStateless<UnusedTeamsUseCase>();
  plan.addUseCase<CountTeamsUseCase, TeamsRepository>();
  plan.addUseCase<SaveTeamUseCase, TeamsRepository>();
  plan.addUseCase<DeleteAllTeamsUseCase, TeamsRepository>();
  plan.addUseCase<SavePlayerUseCase, PlayersRepository>();
  plan.addUseCase<DeleteTeamsUseCase, TeamsRepository>();
  plan.addUseCase<DeletePlayersUseCase, PlayersRepository>();
  plan.addUseCase<DeleteAllPlayersUseCase, PlayersRepository>();
  plan.addUseCase<GetPlayersUseCase, PlayersRepository>();
  plan.addFactory<PlayersTableController>([](ServiceLocator& l) {
    return std::make_shared<PlayersTableController>(l.get<GetPlayersUseCase>(), l.get<CountPlayersUseCase>(),
                                                    l.get<DeletePlayersUseCase>());
  });
  plan.addFactory<PlayerFormController>(
      [](ServiceLocator& l) { return std::make_shared<PlayerFormController>(l.get<SavePlayerUseCase>()); });
  plan.addUseCase<GetTeamsUseCase, TeamsRepository>();
  plan.addFactory<TeamFormController>([](ServiceLocator& l) {
    return std::make_shared<TeamFormController>(l.get<SaveTeamUseCase>(), l.get<GetTeamPlayersUseCase>());
  });
  plan.addFactory<TeamsTableController>([](ServiceLocator& l) {
    return std::make_shared<TeamsTableController>(l.get<GetTeamsUseCase>(), l.get<CountTeamsUseCase>(),
                                                  l.get<DeleteTeamsUseCase>());
  });
}

}  // namespace qv
