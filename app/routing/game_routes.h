#pragma once

#include "app/routing/app_routes.h"
#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "domain/game_types.h"
#include "participants/atc_setup_face.h"
#include "participants/cricket_setup_face.h"
#include "participants/x01_setup_face.h"
#include "screens/game/atc_match_face.h"
#include "screens/game/cricket_match_face.h"
#include "screens/game/x01_match_face.h"
#include "screens/statistics/atc_match_stats_face.h"
#include "screens/statistics/cricket_match_stats_face.h"
#include "screens/statistics/x01_match_stats_face.h"

namespace qv {

// The names of a game's own routes: its set-up under "NewGame", its match, the match's settings, its
// match statistics and one team's players' statistics. They are what the pages navigate by.
struct GameRouteNames {
  const char* setup;
  const char* match;
  const char* matchSettings;
  const char* matchStats;
  const char* team;
};

// What the route table needs of a listed game: its routes' names, its pages and titles, the faces
// of its set-up, match and match-statistics pages and its match's leave policy. A game's routes sit
// under "/game/<its GameType's name>" (appRoutes() makes them).
template <class Game>
struct GameRoutesOf;

template <>
struct GameRoutesOf<X01Game> {
  static constexpr GameRouteNames kNames = {"X01", "X01Match", "X01MatchSettings", "MatchStats", "X01Team"};
  static constexpr const char* kSetupPage = kX01SetupPage;
  static constexpr const char* kMatchPage = kX01MatchPage;
  static constexpr const char* kMatchStatsPage = kX01MatchStatsPage;
  static constexpr const char* kSetupTitleKey = "x01SettingsTitle";
  static constexpr const char* kMatchTitleKey = "x01Label";
  static constexpr const char* kIcon = "bullseye";  // its menu entry
  static constexpr const char* kMenuNoteKey = "x01Description";
  static constexpr const char* kMatchSettingsLocation = "/game/x01/match/settings";
  using SetupFace = X01SetupFace;
  using MatchFace = X01MatchFace;
  using MatchStats = X01MatchStats;
  static MatchLeavePolicy leave(CurrentUser user) { return x01MatchLeavePolicy(std::move(user)); }
};

template <>
struct GameRoutesOf<CricketGame> {
  static constexpr GameRouteNames kNames = {"Cricket", "CricketMatch", "CricketMatchSettings",
                                            "CricketMatchStats", "CricketTeam"};
  static constexpr const char* kSetupPage = kCricketSetupPage;
  static constexpr const char* kMatchPage = kCricketMatchPage;
  static constexpr const char* kMatchStatsPage = kCricketMatchStatsPage;
  static constexpr const char* kSetupTitleKey = "cricketSettingsTitle";
  static constexpr const char* kMatchTitleKey = "cricketLabel";
  static constexpr const char* kIcon = "crosshairs";  // its menu entry
  static constexpr const char* kMenuNoteKey = "cricketDescription";
  static constexpr const char* kMatchSettingsLocation = "/game/cricket/match/settings";
  using SetupFace = CricketSetupFace;
  using MatchFace = CricketMatchFace;
  using MatchStats = CricketMatchStats;
  static MatchLeavePolicy leave(CurrentUser user) { return confirmLeaveCricketMatch(std::move(user)); }
};

template <>
struct GameRoutesOf<AtcGame> {
  static constexpr GameRouteNames kNames = {"AroundTheClock", "AtcMatch", "AtcMatchSettings", "AtcMatchStats",
                                            "AtcTeam"};
  static constexpr const char* kSetupPage = kAtcSetupPage;
  static constexpr const char* kMatchPage = kAtcMatchPage;
  static constexpr const char* kMatchStatsPage = kAtcMatchStatsPage;
  static constexpr const char* kSetupTitleKey = "atcSettingsTitle";
  static constexpr const char* kMatchTitleKey = "aroundTheClockLabel";
  static constexpr const char* kIcon = "clock";  // its menu entry
  static constexpr const char* kMenuNoteKey = "atcDescription";
  static constexpr const char* kMatchSettingsLocation = "/game/aroundTheClock/match/settings";
  using SetupFace = AtcSetupFace;
  using MatchFace = AtcMatchFace;
  using MatchStats = AtcMatchStats;
  static MatchLeavePolicy leave(CurrentUser user) { return confirmLeaveAtcMatch(std::move(user)); }
};

}  // namespace qv
