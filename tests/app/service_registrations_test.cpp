#include "app/startup/service_registrations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup/locator_type_names.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/controllers/x01_game_ui_channel.h"
#include "participants/player_form_controller.h"
#include "participants/players_table_controller.h"
#include "participants/team_form_controller.h"
#include "participants/teams_table_controller.h"
#include "platform/locator/service_locator.h"
#include "platform/objectstore/store.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "repositories/x01/x01_games_repository.h"
#include "repositories/x01/x01_games_use_cases.h"
#include "session/database_holder.h"
#include "store/schema/store_model.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

constexpr RegistrationKind F = RegistrationKind::factory;
constexpr RegistrationKind L = RegistrationKind::lazySingleton;

struct Row {
  const char* type;
  RegistrationKind kind;
};

// Every registration of the complete app, in order; each part of the app adds its rows as it lands.
const Row kRegistrationTable[] = {
    {"AtcGameSettingsEntityMapper", F},
    {"AtcPlayerEntityMapper", F},
    {"CricketTargetNumberEntityMapper", F},
    {"CricketBotPlayerLegsAndSetsLogsMapper", F},
    {"CricketBotPlayerLegsAndSetsWinsMapper", F},
    {"CricketBotPlayerScoreLogScoreMapper", F},
    {"CricketPlayerLegsAndSetsLogsMapper", F},
    {"CricketPlayerLegsAndSetsWinsMapper", F},
    {"CricketPlayerScoreLogScoreMapper", F},
    {"CricketBotPlayerLegsStatisticsMapper", F},
    {"CricketBotPlayerMatchStatisticsMapper", F},
    {"CricketBotPlayerSetsStatisticsMapper", F},
    {"CricketPlayerLegsStatisticsMapper", F},
    {"CricketPlayerMatchStatisticsMapper", F},
    {"CricketPlayerSetsStatisticsMapper", F},
    {"CricketTeamLegsAndSetsLogsMapper", F},
    {"CricketTeamLegsAndSetsWinsMapper", F},
    {"CricketTeamScoreLogScoreMapper", F},
    {"CricketTeamLegsStatisticsMapper", F},
    {"CricketTeamMatchStatisticsMapper", F},
    {"CricketTeamSetsStatisticsMapper", F},
    {"AdvanceCricketTurn", F},
    {"ApplyCricketRound", F},
    {"UndoCricketRound", F},
    {"EditCricketTypedDarts", F},
    {"X01BotPlayerLegsAndSetsLogsMapper", F},
    {"X01BotPlayerRemainingScoreMapper", F},
    {"X01BotPlayerScoreLogScoreMapper", F},
    {"X01PlayerLegsAndSetsLogsMapper", F},
    {"X01PlayerRemainingScoreMapper", F},
    {"X01PlayerScoreLogScoreMapper", F},
    {"X01BotPlayerLegsStatsCheckoutIntervalsMapper", F},
    {"X01BotPlayerLegsStatsCheckoutMinAvgMaxMapper", F},
    {"X01BotPlayerLegsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01BotPlayerLegsStatsHitAttemptsMapper", F},
    {"X01BotPlayerLegsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01BotPlayerLegsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01BotPlayerLegsStatsScoreIntervalsMapper", F},
    {"X01PlayerLegsStatsCheckoutIntervalsMapper", F},
    {"X01PlayerLegsStatsCheckoutMinAvgMaxMapper", F},
    {"X01PlayerLegsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01PlayerLegsStatsHitAttemptsMapper", F},
    {"X01PlayerLegsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01PlayerLegsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01PlayerLegsStatsScoreIntervalsMapper", F},
    {"X01BotPlayerMatchStatsCheckoutIntervalsMapper", F},
    {"X01BotPlayerMatchStatsCheckoutMinAvgMaxMapper", F},
    {"X01BotPlayerMatchStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01BotPlayerMatchStatsHitAttemptsMapper", F},
    {"X01BotPlayerMatchStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01BotPlayerMatchStatsRoundScoreMinAvgMaxMapper", F},
    {"X01BotPlayerMatchStatsScoreIntervalsMapper", F},
    {"X01PlayerMatchStatsCheckoutIntervalsMapper", F},
    {"X01PlayerMatchStatsCheckoutMinAvgMaxMapper", F},
    {"X01PlayerMatchStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01PlayerMatchStatsHitAttemptsMapper", F},
    {"X01PlayerMatchStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01PlayerMatchStatsRoundScoreMinAvgMaxMapper", F},
    {"X01PlayerMatchStatsScoreIntervalsMapper", F},
    {"X01BotPlayerSetsStatsCheckoutIntervalsMapper", F},
    {"X01BotPlayerSetsStatsCheckoutMinAvgMaxMapper", F},
    {"X01BotPlayerSetsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01BotPlayerSetsStatsHitAttemptsMapper", F},
    {"X01BotPlayerSetsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01BotPlayerSetsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01BotPlayerSetsStatsScoreIntervalsMapper", F},
    {"X01PlayerSetsStatsCheckoutIntervalsMapper", F},
    {"X01PlayerSetsStatsCheckoutMinAvgMaxMapper", F},
    {"X01PlayerSetsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01PlayerSetsStatsHitAttemptsMapper", F},
    {"X01PlayerSetsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01PlayerSetsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01PlayerSetsStatsScoreIntervalsMapper", F},
    {"X01PlayerAggStatsCheckoutIntervalsMapper", F},
    {"X01PlayerAggStatsCheckoutMinAvgMaxMapper", F},
    {"X01PlayerAggStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01PlayerAggStatsHitAttemptsMapper", F},
    {"X01PlayerAggStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01PlayerAggStatsRoundScoreMinAvgMaxMapper", F},
    {"X01PlayerAggStatsScoreIntervalsMapper", F},
    {"X01TeamAggStatsCheckoutIntervalsMapper", F},
    {"X01TeamAggStatsCheckoutMinAvgMaxMapper", F},
    {"X01TeamAggStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01TeamAggStatsHitAttemptsMapper", F},
    {"X01TeamAggStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01TeamAggStatsRoundScoreMinAvgMaxMapper", F},
    {"X01TeamAggStatsScoreIntervalsMapper", F},
    {"X01TeamLegsAndSetsLogsMapper", F},
    {"X01TeamRemainingScoreMapper", F},
    {"X01TeamScoreLogScoreMapper", F},
    {"X01TeamLegsStatsCheckoutIntervalsMapper", F},
    {"X01TeamLegsStatsCheckoutMinAvgMaxMapper", F},
    {"X01TeamLegsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01TeamLegsStatsHitAttemptsMapper", F},
    {"X01TeamLegsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01TeamLegsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01TeamLegsStatsScoreIntervalsMapper", F},
    {"X01TeamMatchStatsCheckoutIntervalsMapper", F},
    {"X01TeamMatchStatsCheckoutMinAvgMaxMapper", F},
    {"X01TeamMatchStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01TeamMatchStatsHitAttemptsMapper", F},
    {"X01TeamMatchStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01TeamMatchStatsRoundScoreMinAvgMaxMapper", F},
    {"X01TeamMatchStatsScoreIntervalsMapper", F},
    {"X01TeamSetsStatsCheckoutIntervalsMapper", F},
    {"X01TeamSetsStatsCheckoutMinAvgMaxMapper", F},
    {"X01TeamSetsStatsDartsPerLegMinAvgMaxMapper", F},
    {"X01TeamSetsStatsHitAttemptsMapper", F},
    {"X01TeamSetsStatsOneDartScoreMinAvgMaxMapper", F},
    {"X01TeamSetsStatsRoundScoreMinAvgMaxMapper", F},
    {"X01TeamSetsStatsScoreIntervalsMapper", F},
    {"X01GameSettingsEntityMapper", F},
    {"AppSettingsEntityMapper", F},
    {"UserEntityMapper", F},
    {"DartTextScorer", F},
    {"Random", L},
    {"X01BotHelper", L},
    {"GameLauncherContract", L},
    {"CricketBotPlayerGameStatisticsMapper", F},
    {"UndoX01VisitContract", F},
    {"CricketTeamGameStatisticsMapper", F},
    {"AppEventBusContract", L},
    {"X01TeamSetsStatsMapper", F},
    {"AtcGameUiChannelContract", L},
    {"AtcTeamEntityMapper", F},
    {"EditX01CheckedScoresContract", F},
    {"CricketGameUiChannelContract", L},
    {"X01BotPlayerMatchStatsMapper", F},
    {"X01TeamMatchStatsMapper", F},
    {"CricketGameSettingsEntityMapper", F},
    {"CricketPlayerAggStatsMapper", F},
    {"CricketTeamAggStatsMapper", F},
    {"X01BotPlayerLegsAndSetsWinsMapper", F},
    {"X01PlayerLegsAndSetsWinsMapper", F},
    {"X01TeamLegsAndSetsWinsMapper", F},
    {"GameReplayLogContract", L},
    {"AdvanceX01TurnContract", F},
    {"GameSessionSlotContract", L},
    {"X01BotPlayerGameScoreMapper", F},
    {"X01GameUiChannelContract", L},
    {"X01PlayerSetsStatsMapper", F},
    {"EditX01TypedScoreContract", F},
    {"ApplyX01VisitContract", F},
    {"GameConfigStore", L},
    {"AtcDartThrower", F},
    {"CricketDartThrower", F},
    {"DatabaseHolderContract", L},
    {"X01PlayerGameScoreMapper", F},
    {"X01DartThrower", F},
    {"X01BotPlayerSetsStatsMapper", F},
    {"X01TeamGameScoreEntityMapper", F},
    {"PlayAtcBotDarts", F},
    {"PlayX01BotVisitContract", F},
    {"CricketBotPlayerGameScoreMapper", F},
    {"CricketPlayerGameScoreMapper", F},
    {"CricketTeamAggStatsRepository", L},
    {"CricketScoreEntityMapper", F},
    {"PlayerEntityMapper", F},
    {"CricketPlayerAggStatsRepository", L},
    {"CricketPlayerGameStatisticsMapper", F},
    {"DeleteCricketPlayersStatisticsUseCase", F},
    {"AppSettingsRepository", L},
    {"SaveCricketPlayersStatisticsUseCase", F},
    {"X01TeamLegsStatsMapper", F},
    {"X01PlayerLegsStatsMapper", F},
    {"CricketTeamGameScoreMapper", F},
    {"DeleteAllCricketPlayersStatisticsUseCase", F},
    {"X01BotPlayerLegsStatsMapper", F},
    {"CountCricketTeamsStatisticsUseCase", F},
    {"X01PlayerMatchStatsMapper", F},
    {"AtcGameEntityMapper", F},
    {"X01BotPlayerGameStatsMapper", F},
    {"X01PlayerAggStatsMapper", F},
    {"TeamEntityMapper", F},
    {"X01TeamGameStatsMapper", F},
    {"X01PlayerGameStatsMapper", F},
    {"PlayCricketBotRound", F},
    {"UserRepository", L},
    {"X01PlayerEntityMapper", F},
    {"X01TeamEntityMapper", F},
    {"LocalDataRepository", L},
    {"CricketGameScoreEntityMapper", F},
    {"CricketPlayerEntityMapper", F},
    {"GetCricketPlayersStatisticsUseCase", F},
    {"AppSettingsController", L},
    {"SaveCricketTeamsStatisticsUseCase", F},
    {"CricketBotPlayerMapper", F},
    {"PlayersRepository", L},
    {"DeleteCricketTeamsStatisticsUseCase", F},
    {"DeleteAllCricketTeamsStatisticsUseCase", F},
    {"CountCricketPlayersStatisticsUseCase", F},
    {"X01TeamAggStatsMapper", F},
    {"GetCricketTeamsStatisticsUseCase", F},
    {"DeleteAllDataController", F},
    {"X01PlayerAggStatsRepository", L},
    {"AtcGamesRepository", L},
    {"GetAtcGamesUseCase", F},
    {"X01BotPlayerMapper", F},
    {"DeleteX01PlayersStatisticsUseCase", F},
    {"CricketPlayerAggStatsController", F},
    {"CricketTeamAggStatsController", F},
    {"GetOrCreateUserUseCase", F},
    {"UnusedPlayersUseCase", F},
    {"GetTeamPlayersUseCase", F},
    {"TeamsRepository", L},
    {"CountPlayersUseCase", F},
    {"UnusedTeamsUseCase", F},
    {"CountTeamsUseCase", F},
    {"SaveTeamUseCase", F},
    {"DeleteAllTeamsUseCase", F},
    {"CricketTeamEntityMapper", F},
    {"X01GameEntityMapper", F},
    {"SavePlayerUseCase", F},
    {"DeleteTeamsUseCase", F},
    {"DeletePlayersUseCase", F},
    {"DeleteAllPlayersUseCase", F},
    {"GetPlayersUseCase", F},
    {"X01TeamAggStatsRepository", L},
    {"DeleteAllAtcGamesUseCase", F},
    {"SaveAtcGameUseCase", F},
    {"DeleteAtcGamesUseCase", F},
    {"AtcStatisticsSource", L},
    {"CricketGameEntityMapper", F},
    {"CountX01PlayersStatisticsUseCase", F},
    {"DeleteX01TeamsStatisticsUseCase", F},
    {"CountAtcGamesUseCase", F},
    {"UserController", F},
    {"SaveX01PlayersStatisticsUseCase", F},
    {"GetX01PlayersStatisticsUseCase", F},
    {"PlayersTableController", F},
    {"DeleteAllX01PlayersStatisticsUseCase", F},
    {"PlayerFormController", F},
    {"CountX01TeamsStatisticsUseCase", F},
    {"DeleteAllX01TeamsStatisticsUseCase", F},
    {"GetX01TeamsStatisticsUseCase", F},
    {"CricketGamesRepository", L},
    {"AtcGameController", F},
    {"CountCricketGamesUseCase", F},
    {"X01GamesRepository", L},
    {"CountAtcPlayerStatsContract", F},
    {"GetTeamsUseCase", F},
    {"SaveCricketGameUseCase", F},
    {"GetCricketGamesUseCase", F},
    {"GetAtcPlayerStatsPageContract", F},
    {"DeleteAllCricketGamesUseCase", F},
    {"TeamFormController", F},
    {"CountX01GamesUseCase", F},
    {"CricketGameController", F},
    {"GetX01GamesUseCase", F},
    {"DeleteX01GamesUseCase", F},
    {"CountAtcTeamStatsContract", F},
    {"SaveX01TeamsStatisticsUseCase", F},
    {"GetAtcTeamStatsPageContract", F},
    {"DeleteCricketGamesUseCase", F},
    {"X01PlayerAggStatsController", F},
    {"DeleteAllX01GamesUseCase", F},
    {"AtcGamesListController", F},
    {"X01TeamAggStatsController", F},
    {"AtcTeamStatsController", F},
    {"CricketGamesListController", F},
    {"TeamsTableController", F},
    {"AtcPlayerStatsController", F},
    {"SaveX01GameUseCase", F},
    {"X01GamesListController", F},
    {"X01GameController", F},
};

TEST(ServiceRegistrationsTest, EveryRegisteredRowHasTheTablesTypeKindAndOrder) {
  static_assert(std::size(kRegistrationTable) == 265);
  ServiceLocator locator;
  registerServices(locator);

  const std::vector<Registration>& registered = locator.registrations();
  ASSERT_FALSE(registered.empty());
  std::size_t next = 0;  // rows must come in the table's order
  for (const Registration& row : registered) {
    SCOPED_TRACE(row.typeName);
    std::size_t at = next;
    while (at < std::size(kRegistrationTable) && row.typeName != kRegistrationTable[at].type) ++at;
    ASSERT_LT(at, std::size(kRegistrationTable)) << "not in the table, or out of order";
    EXPECT_EQ(row.kind, kRegistrationTable[at].kind);
    next = at + 1;
  }
}

struct Lookup {
  const char* type;
  std::function<bool(ServiceLocator&)> resolve;
};

template <typename T>
Lookup lookup() {
  return {LocatorTypeName<T>::value.data(), [](ServiceLocator& l) { return l.get<T>() != nullptr; }};
}

// A lookup that throws names a dependency that is missing or registered under the wrong type.
TEST(ServiceRegistrationsTest, TheGameServicesResolveOverARealStore) {
  testing::ensureQtApplication();
  ServiceLocator locator;
  registerServices(locator);
  objectstore::StoreOptions options;
  options.directory = testing::makeTempDir("registrations").string();
  locator.get<DatabaseHolderContract>()->setStore(objectstore::Store::open(buildStoreModel(), options));

  const std::vector<Lookup> lookups = {
      lookup<RandomSource>(),
      lookup<X01DartThrower>(),
      lookup<PlayX01BotVisit>(),
      lookup<X01GameUiChannel>(),
      lookup<X01PlayerAggStatsRepository>(),
      lookup<X01TeamAggStatsRepository>(),
      lookup<X01GamesRepository>(),
      lookup<SaveX01PlayersStatisticsUseCase>(),
      lookup<GetX01PlayersStatisticsUseCase>(),
      lookup<CountX01PlayersStatisticsUseCase>(),
      lookup<DeleteX01PlayersStatisticsUseCase>(),
      lookup<DeleteAllX01PlayersStatisticsUseCase>(),
      lookup<SaveX01TeamsStatisticsUseCase>(),
      lookup<GetX01TeamsStatisticsUseCase>(),
      lookup<CountX01TeamsStatisticsUseCase>(),
      lookup<DeleteX01TeamsStatisticsUseCase>(),
      lookup<DeleteAllX01TeamsStatisticsUseCase>(),
      lookup<SaveX01GameUseCase>(),
      lookup<GetX01GamesUseCase>(),
      lookup<CountX01GamesUseCase>(),
      lookup<DeleteX01GamesUseCase>(),
      lookup<DeleteAllX01GamesUseCase>(),
      lookup<X01GameController>(),
      lookup<PlayersTableController>(),
      lookup<TeamsTableController>(),
      lookup<PlayerFormController>(),
      lookup<TeamFormController>(),
      lookup<GetTeamPlayersUseCase>(),
  };
  for (const Lookup& entry : lookups) {
    SCOPED_TRACE(entry.type);
    bool resolved = false;
    EXPECT_NO_THROW(resolved = entry.resolve(locator));
    EXPECT_TRUE(resolved);
  }
  EXPECT_EQ(locator.get<X01GameUiChannel>(), locator.get<X01GameUiChannel>()) << "one channel for all screens";
  EXPECT_EQ(locator.get<X01GamesRepository>(), locator.get<X01GamesRepository>());
  EXPECT_EQ(locator.get<PlayersRepository>(), locator.get<PlayersRepository>());
  EXPECT_NE(locator.get<PlayersTableController>(), locator.get<PlayersTableController>()) << "one per screen";
}

}  // namespace
}  // namespace qv
