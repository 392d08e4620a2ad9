/*
 * Gives each listed type a fixed text name by specialising LocatorTypeName, whose `value` is a
 * compile-time string_view over a literal and so stays valid for the whole run. The macro that
 * writes the specialisations is undefined after the last entry, so it does not leak into the files
 * that include this header. A specialisation must be seen before LocatorTypeName is first
 * instantiated for its type, or the program is ill-formed; the registration files that use these
 * types include this header ahead of the others. An alias cannot be forward declared, so the
 * headers that define the types are included in full.
 */
#pragma once

#include <string_view>

#include "domain/value/random_source.h"
#include "engines/bot/play_atc_bot_darts.h"
#include "engines/bot/play_cricket_bot_round.h"
#include "engines/bot/play_x01_bot_visit.h"
#include "engines/bot/x01_dart_thrower.h"
#include "engines/checkout/dart_text_scorer.h"
#include "engines/cricket/cricket_round_rules.h"
#include "engines/cricket/cricket_turn.h"
#include "engines/x01/advance_x01_turn.h"
#include "engines/x01/apply_x01_visit.h"
#include "engines/x01/edit_x01_typed_score.h"
#include "engines/x01/undo_x01_visit.h"
#include "platform/locator/service_locator.h"
#include "repositories/cricket/cricket_agg_stats_use_cases.h"
#include "repositories/participants/participants_use_cases.h"
#include "repositories/x01/x01_agg_stats_use_cases.h"

namespace qv {

// Locator names of types that cannot carry a kTypeName (Qt-free rules, template aliases). They
// name registrations, so they must never change.
#define QV_LOCATOR_TYPE_NAME(Type, Name)            \
  template <>                                       \
  struct LocatorTypeName<Type> {                    \
    static constexpr std::string_view value = Name; \
  };

// The text stands apart from the C++ name and may differ from it: RandomSource is "Random" and
// ApplyX01Visit is "ApplyX01VisitContract". When a type is renamed, change the first argument and
// leave the string as it is. An alias stands for the type behind it, so two entries whose aliases
// mean the same type would define one specialisation twice and not compile. The macro splits its
// arguments at commas, so a type with several template arguments needs an alias before it can be
// listed. Entries must stay between the macro's definition and its #undef, inside namespace qv.
QV_LOCATOR_TYPE_NAME(RandomSource, "Random")
QV_LOCATOR_TYPE_NAME(DartTextScorer, "DartTextScorer")
QV_LOCATOR_TYPE_NAME(X01DartThrower, "X01DartThrower")
QV_LOCATOR_TYPE_NAME(PlayX01BotVisit, "PlayX01BotVisitContract")
QV_LOCATOR_TYPE_NAME(ApplyX01Visit, "ApplyX01VisitContract")
QV_LOCATOR_TYPE_NAME(AdvanceX01Turn, "AdvanceX01TurnContract")
QV_LOCATOR_TYPE_NAME(UndoX01Visit, "UndoX01VisitContract")
QV_LOCATOR_TYPE_NAME(EditX01TypedScore, "EditX01TypedScoreContract")
QV_LOCATOR_TYPE_NAME(EditX01CheckedScores, "EditX01CheckedScoresContract")
QV_LOCATOR_TYPE_NAME(SaveX01PlayersStatisticsUseCase, "SaveX01PlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(SaveX01TeamsStatisticsUseCase, "SaveX01TeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(GetX01PlayersStatisticsUseCase, "GetX01PlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(GetX01TeamsStatisticsUseCase, "GetX01TeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(CountX01PlayersStatisticsUseCase, "CountX01PlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(CountX01TeamsStatisticsUseCase, "CountX01TeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteX01PlayersStatisticsUseCase, "DeleteX01PlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteX01TeamsStatisticsUseCase, "DeleteX01TeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllX01PlayersStatisticsUseCase, "DeleteAllX01PlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllX01TeamsStatisticsUseCase, "DeleteAllX01TeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(CricketDartThrower, "CricketDartThrower")
QV_LOCATOR_TYPE_NAME(PlayCricketBotRound, "PlayCricketBotRound")
QV_LOCATOR_TYPE_NAME(ApplyCricketRound, "ApplyCricketRound")
QV_LOCATOR_TYPE_NAME(AdvanceCricketTurn, "AdvanceCricketTurn")
QV_LOCATOR_TYPE_NAME(UndoCricketRound, "UndoCricketRound")
QV_LOCATOR_TYPE_NAME(EditCricketTypedDarts, "EditCricketTypedDarts")
QV_LOCATOR_TYPE_NAME(SaveCricketPlayersStatisticsUseCase, "SaveCricketPlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(SaveCricketTeamsStatisticsUseCase, "SaveCricketTeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(GetCricketPlayersStatisticsUseCase, "GetCricketPlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(GetCricketTeamsStatisticsUseCase, "GetCricketTeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(CountCricketPlayersStatisticsUseCase, "CountCricketPlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(CountCricketTeamsStatisticsUseCase, "CountCricketTeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteCricketPlayersStatisticsUseCase, "DeleteCricketPlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteCricketTeamsStatisticsUseCase, "DeleteCricketTeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllCricketPlayersStatisticsUseCase, "DeleteAllCricketPlayersStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllCricketTeamsStatisticsUseCase, "DeleteAllCricketTeamsStatisticsUseCase")
QV_LOCATOR_TYPE_NAME(AtcDartThrower, "AtcDartThrower")
QV_LOCATOR_TYPE_NAME(PlayAtcBotDarts, "PlayAtcBotDarts")

QV_LOCATOR_TYPE_NAME(GetTeamPlayersUseCase, "GetTeamPlayersUseCase")
QV_LOCATOR_TYPE_NAME(GetPlayersUseCase, "GetPlayersUseCase")
QV_LOCATOR_TYPE_NAME(GetTeamsUseCase, "GetTeamsUseCase")
QV_LOCATOR_TYPE_NAME(CountPlayersUseCase, "CountPlayersUseCase")
QV_LOCATOR_TYPE_NAME(CountTeamsUseCase, "CountTeamsUseCase")
QV_LOCATOR_TYPE_NAME(SavePlayerUseCase, "SavePlayerUseCase")
QV_LOCATOR_TYPE_NAME(SaveTeamUseCase, "SaveTeamUseCase")
QV_LOCATOR_TYPE_NAME(DeletePlayersUseCase, "DeletePlayersUseCase")
QV_LOCATOR_TYPE_NAME(DeleteTeamsUseCase, "DeleteTeamsUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllPlayersUseCase, "DeleteAllPlayersUseCase")
QV_LOCATOR_TYPE_NAME(DeleteAllTeamsUseCase, "DeleteAllTeamsUseCase")
#undef QV_LOCATOR_TYPE_NAME

}  // namespace qv
