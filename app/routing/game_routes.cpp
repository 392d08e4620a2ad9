/*
 * Adds the same five-route branch for each game in GameTypes: set-up, then match, then the match's
 * settings and statistics, with one team's statistics below those. The templates take names,
 * pages, titles and face types from GameRoutesOf<Game>, so games differ by their traits and not by
 * code here. The set-up face obtains a controller from the locator; the match route instead takes
 * a controller as its extra, and the statistics routes take participants.
 */
#include "app/routing/game_routes.h"

#include <memory>
#include <vector>

#include "app/routing/route_faces.h"
#include "engines/controllers/game_controllers.h"
#include "platform/locator/service_locator.h"

namespace qv {
namespace {

// A game's match page over the controller it is handed.
template <class Game>
PageFace matchFace() {
  using Face = typename GameRoutesOf<Game>::MatchFace;
  return {"match", [](const QVariant& extra) -> QObject* {
            // value() gives a null pointer for an extra of another type, and the next line
            // dereferences it, so the match row's `takes` must name this same shared_ptr type.
            const auto controller = extra.value<std::shared_ptr<GameControllerFor<Game>>>();
            return new Face(controller, controller->uiChannel());
          }};
}

// A game's match statistics page over the participants (or one team's players) it is handed.
template <class Game>
PageFace matchStatsFace() {
  return {"stats", [](const QVariant& extra) -> QObject* {
            return new MatchStatsFaceOf<Game>(extra.value<typename Game::Participants>());
          }};
}

// The setup page owns a new controller, given its setup-opened event at once.
template <class Face, class Controller, class Opened>
PageFace setupFace(UserSource users) {
  return {"setup", [users](const QVariant&) -> QObject* {
            auto controller = serviceLocator().get<Controller>();
            controller->add(Opened{});
            return new Face(controller, participantsServices(users ? users() : nullptr));
          }};
}

// A game's own routes, under its set-up at "/game/<its GameType's name>".
template <class Game>
void addRoutesOf(std::vector<AppRoute>& routes) {
  using R = GameRoutesOf<Game>;
  using Stats = typename R::MatchStats;
  using Controller = GameControllerFor<Game>;
  // The rows keep plain char pointers. Those in this local copy point to text outside it, so they
  // remain valid after the function returns.
  constexpr GameRouteNames names = R::kNames;
  // `path` is a bare char pointer and data() drops the view's length, so enumName must give
  // null-terminated text.
  routes.push_back(
      {.name = names.setup,
       .path = enumName(kGameTypeOf<Game>).data(),
       .parent = "NewGame",
       .page = R::kSetupPage,
       .frame = kSubPage,
       .titleKey = R::kSetupTitleKey,
       .faceWithUserSource =
           setupFace<typename R::SetupFace, Controller, typename GameControllerOf<Game>::SetupOpened>,
       .place = Place::gameSetup,
       .game = kGameTypeOf<Game>,
       .icon = R::kIcon,
       .menuLabelKey = R::kMatchTitleKey,
       .menuNoteKey = R::kMenuNoteKey});
  // Paths nest through `parent`: for a game whose enum name is N, this is "/game/N/match", and the
  // team row at the end is "/game/N/match/stats/team".
  routes.push_back({.name = names.match,
                    .path = "match",
                    .parent = names.setup,
                    .page = R::kMatchPage,
                    .frame = kCompactDrawer,
                    .settingsRoute = R::kMatchSettingsLocation,
                    .titleKey = R::kMatchTitleKey,
                    .takes = ExtraKind::of<std::shared_ptr<Controller>>(),
                    .face = matchFace<Game>(),
                    .leave = R::leave,
                    .place = Place::match,
                    .game = kGameTypeOf<Game>});
  // Sets no place, so routeOfPlace with Place::settings finds only the app-level row; the match
  // page is given its settings location through settingsRoute.
  routes.push_back({.name = names.matchSettings,
                    .path = "settings",
                    .parent = names.match,
                    .page = kSettingsPage,
                    .frame = kSubPage,
                    .titleKey = "settingsLabel",
                    .face = settingsFace()});
  routes.push_back({.name = names.matchStats,
                    .path = "stats",
                    .parent = names.match,
                    .page = R::kMatchStatsPage,
                    .frame = kSubPage,
                    .titleKey = "statisticsLabel",
                    .takes = ExtraKind::of<typename Stats::Participants>(),
                    .face = matchStatsFace<Stats>(),
                    .place = Place::matchStats,
                    .game = kGameTypeOf<Game>});
  // Shares page and face with the statistics row above; the place, the title and the participants
  // handed over set them apart.
  routes.push_back({.name = names.team,
                    .path = "team",
                    .parent = names.matchStats,
                    .page = R::kMatchStatsPage,
                    .frame = kSubPage,
                    .titleKey = "teamPlayersStats",
                    .takes = ExtraKind::of<typename Stats::Participants>(),
                    .face = matchStatsFace<Stats>(),
                    .place = Place::teamStats,
                    .game = kGameTypeOf<Game>});
}

}  // namespace

// Appends game after game in GameTypes order, the order newGameRoutes also follows for its cards.
void addGameRoutes(std::vector<AppRoute>& routes) {
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) { addRoutesOf<Game>(routes); });
}

}  // namespace qv
