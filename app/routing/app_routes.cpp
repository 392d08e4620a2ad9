#include "app/routing/app_routes.h"

#include <memory>
#include <string_view>

#include "app/core/game_replay_log.h"
#include "app/pages/contact_page_face.h"
#include "app/pages/document_page_face.h"
#include "app/pages/settings_page_face.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/atc_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "app/startup/locator_type_names.h"
#include "config/app_config.h"
#include "engines/controllers/x01_game_controller.h"
#include "games_list/games_list_face.h"
#include "participants/participants_face.h"
#include "participants/atc_setup_face.h"
#include "participants/cricket_setup_face.h"
#include "participants/x01_setup_face.h"
#include "platform/locator/service_locator.h"
#include "platform/plugins/native_plugins.h"
#include "repositories/participants/participants_use_cases.h"
#include "screens/game/cricket_match_face.h"
#include "screens/game/atc_match_face.h"
#include "screens/game/x01_match_face.h"
#include "statistics/screens/agg_stats_page_face.h"
#include "statistics/screens/participants_agg_stats_face.h"
#include "statistics/screens/atc_match_stats_face.h"
#include "statistics/screens/cricket_match_stats_face.h"
#include "statistics/screens/x01_match_stats_face.h"

namespace qv {
namespace {

constexpr char kGameModule[] = "qrc:/qt/qml/Quorvel/Game/";
constexpr char kAppDialogs[] = "qrc:/qt/qml/Quorvel/qml/dialogs/";

PageFace x01MatchFace(CurrentUser currentUser) {
  return {"match", [currentUser](const QVariant& extra) -> QObject* {
            const auto controller = extra.value<std::shared_ptr<X01GameController>>();
            return new X01MatchFace(controller, controller->uiChannel(), currentUser);
          }};
}

PageFace cricketMatchFace(CurrentUser currentUser) {
  return {"match", [currentUser](const QVariant& extra) -> QObject* {
            const auto controller = extra.value<std::shared_ptr<CricketGameController>>();
            return new CricketMatchFace(controller, controller->uiChannel(), currentUser);
          }};
}

PageFace atcMatchFace(CurrentUser currentUser) {
  return {"match", [currentUser](const QVariant& extra) -> QObject* {
            const auto controller = extra.value<std::shared_ptr<AtcGameController>>();
            return new AtcMatchFace(controller, controller->uiChannel(), currentUser);
          }};
}

// A game's match statistics page over the participants (or one team's players) it is handed.
template <class Game>
PageFace matchStatsFace() {
  return {"stats", [](const QVariant& extra) -> QObject* {
            return new MatchStatsFaceOf<Game>(extra.value<typename Game::Participants>());
          }};
}

ParticipantsServices participantsServices(UserController* user) {
  ServiceLocator& locator = serviceLocator();
  return {.playersTable = [&locator] { return locator.get<PlayersTableController>(); },
          .teamsTable = [&locator] { return locator.get<TeamsTableController>(); },
          .playerForm = [&locator] { return locator.get<PlayerFormController>(); },
          .teamForm = [&locator] { return locator.get<TeamFormController>(); },
          .teamsOfPlayers =
              [&locator] { return std::make_shared<GetTeamsOfPlayersUseCase>(locator.get<TeamsRepository>()); },
          .players = [&locator] { return locator.get<GetPlayersUseCase>(); },
          .user = user};
}

PageFace participantsFace(UserSource users) {
  return {"participants", [users](const QVariant&) -> QObject* {
            return new ParticipantsFace(participantsServices(users ? users() : nullptr));
          }};
}

PageFace aggStatsChooserFace(UserSource users) {
  return {"chooser", [users](const QVariant&) -> QObject* {
            ServiceLocator& l = serviceLocator();
            return new ParticipantsAggStatsFace(
                {.x01Players = [&l] { return l.get<X01PlayerAggStatsController>(); },
                 .x01Teams = [&l] { return l.get<X01TeamAggStatsController>(); },
                 .cricketPlayers = [&l] { return l.get<CricketPlayerAggStatsController>(); },
                 .cricketTeams = [&l] { return l.get<CricketTeamAggStatsController>(); },
                 .atcPlayers = [&l] { return l.get<AtcPlayerStatsController>(); },
                 .atcTeams = [&l] { return l.get<AtcTeamStatsController>(); },
                 .user = users ? users() : nullptr});
          }};
}

PageFace aggStatsPageFace() {
  return {"face", [](const QVariant& extra) -> QObject* {
            return new AggStatsPageFace(extra.value<AggStatsRouteArgs>());
          }};
}

// The three list controllers are made when the page is, and closed when it goes.
PageFace gamesListFace(UserSource users) {
  return {"games", [users](const QVariant&) -> QObject* {
            ServiceLocator& locator = serviceLocator();
            const auto listOf = [&locator]<class T>(std::type_identity<T>) {
              return std::function<std::shared_ptr<T>()>([&locator]() -> std::shared_ptr<T> {
                return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
              });
            };
            return new GamesListFace({.x01List = listOf(std::type_identity<X01GamesListController>{}),
                                      .cricketList = listOf(std::type_identity<CricketGamesListController>{}),
                                      .atcList = listOf(std::type_identity<AtcGamesListController>{}),
                                      .launcher = listOf(std::type_identity<GameLauncherContract>{}),
                                      .user = users ? users() : nullptr});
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

std::shared_ptr<plugins::UrlLauncherPlugin> urlLauncher() {
  const plugins::PluginRegistry* registry = plugins::PluginRegistry::current();
  return registry ? registry->find<plugins::UrlLauncherPlugin>() : nullptr;
}

// None where the locator has no log (a router without the app's services).
std::shared_ptr<GameReplayLog> replayLog() {
  ServiceLocator& locator = serviceLocator();
  return locator.isRegistered<GameReplayLog>() ? locator.get<GameReplayLog>() : nullptr;
}

PageFace settingsFace() {
  return {"face", [](const QVariant&) -> QObject* {
            return new SettingsPageFace(replayLog(), QString::fromUtf8(config::kPrivacyPolicyUrl),
                                        QString::fromUtf8(config::kTermsOfUseUrl));
          }};
}

PageFace contactFace() {
  return {"face", [](const QVariant&) -> QObject* {
            FeedbackServices services;
            services.log = replayLog();
            services.feedbackDsn = QString::fromUtf8(config::kFeedbackDsn);
            services.supportAddress = QString::fromUtf8(config::kSupportEmail);
            services.canOpenUrl = [](const QUrl& url) {
              const auto launcher = urlLauncher();
              return launcher && launcher->canLaunch(url);
            };
            services.openUrl = [](const QUrl& url) {
              const auto launcher = urlLauncher();
              return launcher && launcher->launch(url);
            };
            return new ContactPageFace(std::move(services));
          }};
}

// A document that is not configured has no view (and the settings page hides its link): its
// placeholder says the document is not in this build.
const char* documentPage(const char* address) { return *address ? kDocumentPage : kPlaceholderPage; }
const char* documentNote(const char* address) { return *address ? "" : "documentNotAvailable"; }

PageFace documentFace(const char* address, bool indicatorOnEveryLoad) {
  if (!*address) return {};
  return {"face", [address, indicatorOnEveryLoad](const QVariant&) -> QObject* {
            return new DocumentPageFace(QUrl(QString::fromUtf8(address)), indicatorOnEveryLoad,
                                        [](const QUrl& url) {
                                          if (const auto launcher = urlLauncher()) launcher->launch(url);
                                        });
          }};
}

std::vector<AppRoute> buildRoutes() {
  return {
      {.name = "Root", .path = "/", .parent = "", .page = kHomePage, .frame = kHideLeading | kPalettePicker,
       .place = Place::home,
       .icon = "home",
       .menuLabelKey = "home"},
      {.name = "Participants",
       .path = "participants",
       .parent = "Root",
       .page = kParticipantsPage,
       .titleKey = "participantsLabel",
       .faceWithUserSource = participantsFace,
       .icon = "users"},
      {.name = "Games",
       .path = "games",
       .parent = "Root",
       .page = kGamesListPage,
       .titleKey = "gamesLabel",
       .faceWithUserSource = gamesListFace,
       .icon = "gamepad"},
      {.name = "NewGame", .path = "game", .parent = "Root", .page = kNewGamePage, .titleKey = "newGameLabel",
       .icon = "bullseye"},
      {.name = "X01",
       .path = "x01",
       .parent = "NewGame",
       .page = kX01SetupPage,
       .frame = kSubPage,
       .titleKey = "x01SettingsTitle",
       .faceWithUserSource = setupFace<X01SetupFace, X01GameController, X01SetupOpened>,
       .place = Place::gameSetup,
       .game = GameType::x01,
       .icon = "bullseye",
       .menuLabelKey = "x01Label",
       .menuNoteKey = "x01Description"},
      {.name = "X01Match",
       .path = "match",
       .parent = "X01",
       .page = kX01MatchPage,
       .frame = kCompactDrawer,
       .settingsRoute = "/game/x01/match/settings",
       .titleKey = "x01Label",
       .takes = ExtraKind::of<std::shared_ptr<X01GameController>>(),
       .faceWithUser = x01MatchFace,
       .leave = x01MatchLeavePolicy,
       .place = Place::match,
       .game = GameType::x01},
      {.name = "X01MatchSettings",
       .path = "settings",
       .parent = "X01Match",
       .page = kSettingsPage,
       .frame = kSubPage,
       .titleKey = "settingsLabel",
       .face = settingsFace()},
      {.name = "MatchStats",
       .path = "stats",
       .parent = "X01Match",
       .page = kX01MatchStatsPage,
       .frame = kSubPage,
       .titleKey = "statisticsLabel",
       .takes = ExtraKind::of<X01StatsParticipants>(),
       .face = matchStatsFace<X01MatchStats>(),
       .place = Place::matchStats,
       .game = GameType::x01},
      {.name = "X01Team",
       .path = "team",
       .parent = "MatchStats",
       .page = kX01MatchStatsPage,
       .frame = kSubPage,
       .titleKey = "teamPlayersStats",
       .takes = ExtraKind::of<X01StatsParticipants>(),
       .face = matchStatsFace<X01MatchStats>(),
       .place = Place::teamStats,
       .game = GameType::x01},
      {.name = "Cricket",
       .path = "cricket",
       .parent = "NewGame",
       .page = kCricketSetupPage,
       .frame = kSubPage,
       .titleKey = "cricketSettingsTitle",
       .faceWithUserSource = setupFace<CricketSetupFace, CricketGameController, CricketSetupOpened>,
       .place = Place::gameSetup,
       .game = GameType::cricket,
       .icon = "crosshairs",
       .menuLabelKey = "cricketLabel",
       .menuNoteKey = "cricketDescription"},
      {.name = "CricketMatch",
       .path = "match",
       .parent = "Cricket",
       .page = kCricketMatchPage,
       .frame = kCompactDrawer,
       .settingsRoute = "/game/cricket/match/settings",
       .titleKey = "cricketLabel",
       .takes = ExtraKind::of<std::shared_ptr<CricketGameController>>(),
       .faceWithUser = cricketMatchFace,
       .leave = confirmLeaveCricketMatch,
       .place = Place::match,
       .game = GameType::cricket},
      {.name = "CricketMatchSettings",
       .path = "settings",
       .parent = "CricketMatch",
       .page = kSettingsPage,
       .frame = kSubPage,
       .titleKey = "settingsLabel",
       .face = settingsFace()},
      {.name = "CricketMatchStats",
       .path = "stats",
       .parent = "CricketMatch",
       .page = kCricketMatchStatsPage,
       .frame = kSubPage,
       .titleKey = "statisticsLabel",
       .takes = ExtraKind::of<CricketStatsParticipants>(),
       .face = matchStatsFace<CricketMatchStats>(),
       .place = Place::matchStats,
       .game = GameType::cricket},
      {.name = "CricketTeam",
       .path = "team",
       .parent = "CricketMatchStats",
       .page = kCricketMatchStatsPage,
       .frame = kSubPage,
       .titleKey = "teamPlayersStats",
       .takes = ExtraKind::of<CricketStatsParticipants>(),
       .face = matchStatsFace<CricketMatchStats>(),
       .place = Place::teamStats,
       .game = GameType::cricket},
      {.name = "AroundTheClock",
       .path = "aroundTheClock",
       .parent = "NewGame",
       .page = kAtcSetupPage,
       .frame = kSubPage,
       .titleKey = "atcSettingsTitle",
       .faceWithUserSource = setupFace<AtcSetupFace, AtcGameController, AtcSetupOpened>,
       .place = Place::gameSetup,
       .game = GameType::aroundTheClock,
       .icon = "clock",
       .menuLabelKey = "aroundTheClockLabel",
       .menuNoteKey = "atcDescription"},
      {.name = "AtcMatch",
       .path = "match",
       .parent = "AroundTheClock",
       .page = kAtcMatchPage,
       .frame = kCompactDrawer,
       .settingsRoute = "/game/aroundTheClock/match/settings",
       .titleKey = "aroundTheClockLabel",
       .takes = ExtraKind::of<std::shared_ptr<AtcGameController>>(),
       .faceWithUser = atcMatchFace,
       .leave = confirmLeaveAtcMatch,
       .place = Place::match,
       .game = GameType::aroundTheClock},
      {.name = "AtcMatchSettings",
       .path = "settings",
       .parent = "AtcMatch",
       .page = kSettingsPage,
       .frame = kSubPage,
       .titleKey = "settingsLabel",
       .face = settingsFace()},
      {.name = "AtcMatchStats",
       .path = "stats",
       .parent = "AtcMatch",
       .page = kAtcMatchStatsPage,
       .frame = kSubPage,
       .titleKey = "statisticsLabel",
       .takes = ExtraKind::of<AtcStatsParticipants>(),
       .face = matchStatsFace<AtcMatchStats>(),
       .place = Place::matchStats,
       .game = GameType::aroundTheClock},
      {.name = "AtcTeam",
       .path = "team",
       .parent = "AtcMatchStats",
       .page = kAtcMatchStatsPage,
       .frame = kSubPage,
       .titleKey = "teamPlayersStats",
       .takes = ExtraKind::of<AtcStatsParticipants>(),
       .face = matchStatsFace<AtcMatchStats>(),
       .place = Place::teamStats,
       .game = GameType::aroundTheClock},
      {.name = "ParticipantsAggStats",
       .path = "participants-agg-stats",
       .parent = "Root",
       .page = kAggStatsChooserPage,
       .titleKey = "statisticsLabel",
       .faceWithUserSource = aggStatsChooserFace,
       .icon = "chart"},
      {.name = "AggStats",
       .path = "stats",
       .parent = "ParticipantsAggStats",
       .page = kAggStatsPage,
       .titleKey = "compareParticipantsStats",
       .takes = ExtraKind::of<AggStatsRouteArgs>(),
       .face = aggStatsPageFace(),
       .place = Place::aggStats},
      {.name = "Settings",
       .path = "settings",
       .parent = "Root",
       .page = kSettingsPage,
       .frame = kSubPage,
       .titleKey = "settingsLabel",
       .face = settingsFace(),
       .place = Place::settings,
       .icon = "gear"},
      {.name = "PrivacyPolicy",
       .path = "privacy-policy",
       .parent = "Root",
       .page = documentPage(config::kPrivacyPolicyUrl),
       .frame = kSubPage,
       .titleKey = "privacyPolicyLabel",
       .placeholderNoteKey = documentNote(config::kPrivacyPolicyUrl),
       .face = documentFace(config::kPrivacyPolicyUrl, false),
       .place = Place::privacyPolicy,
       .icon = "key"},
      {.name = "TermsOfUse",
       .path = "terms-of-use",
       .parent = "Root",
       .page = documentPage(config::kTermsOfUseUrl),
       .frame = kSubPage,
       .titleKey = "termsOfUseLabel",
       .placeholderNoteKey = documentNote(config::kTermsOfUseUrl),
       .face = documentFace(config::kTermsOfUseUrl, true),
       .place = Place::termsOfUse},
      {.name = "Contact",
       .path = "contact",
       .parent = "Root",
       .page = kContactPage,
       .frame = kSubPage,
       .titleKey = "contactLabel",
       .face = contactFace(),
       .place = Place::contact,
       .icon = "envelope"},
  };
}

}  // namespace

const std::vector<AppRoute>& appRoutes() {
  static const std::vector<AppRoute> routes = buildRoutes();
  return routes;
}

RouterConfig appRouterConfig(const CurrentUser& currentUser, const UserSource& userSource) {
  RouterConfig config;
  config.emptyPage = QString::fromLatin1(kEmptyPage);
  for (const AppRoute& row : appRoutes()) {
    RouteDefinition route;
    route.name = QString::fromLatin1(row.name);
    route.path = QString::fromLatin1(row.path);
    route.parent = QString::fromLatin1(row.parent);
    route.page = QString::fromLatin1(row.page);
    route.pageProperties = {
        {QStringLiteral("isSubPage"), (row.frame & kSubPage) != 0},
        {QStringLiteral("hideLeading"), (row.frame & kHideLeading) != 0},
        {QStringLiteral("compactDrawer"), (row.frame & kCompactDrawer) != 0},
        {QStringLiteral("settingsRoute"), QString::fromLatin1(row.settingsRoute)},
        {QStringLiteral("showPalettePicker"), (row.frame & kPalettePicker) != 0},
    };
    route.takes = row.takes;
    route.face = row.faceWithUser ? row.faceWithUser(currentUser) : row.face;
    if (row.faceWithUserSource) route.face = row.faceWithUserSource(userSource);
    if (std::string_view(row.page) == kPlaceholderPage) {
      route.inputs.insert(QStringLiteral("titleKey"), QString::fromLatin1(row.titleKey));
      if (*row.placeholderNoteKey)
        route.inputs.insert(QStringLiteral("noteKey"), QString::fromLatin1(row.placeholderNoteKey));
    }
    config.routes.push_back(std::move(route));
  }
  const auto dialog = [](const char* folder, const char* name, const char* input) {
    return DialogDefinition{QString::fromLatin1(name),
                            QString::fromLatin1(folder) + QLatin1String(name) + ".qml",
                            QString::fromLatin1(input)};
  };
  config.dialogs = {dialog(kAppDialogs, "PalettePickerSheet", ""), dialog(kAppDialogs, "UpgradeDialog", ""),
                    dialog(kAppDialogs, "StoreMissingDialog", ""), dialog(kAppDialogs, "StoreRecoveredDialog", ""),
                    dialog(kGameModule, "LeaveGameDialog", "request")};
  return config;
}

const std::vector<const char*>& drawerRoutes() {
  static const std::vector<const char*> routes = {"Root",     "Participants",  "Games",  "ParticipantsAggStats", "",
                                                  "Settings", "PrivacyPolicy", "Contact"};
  return routes;
}

const std::vector<const char*>& compactDrawerRoutes() {
  static const std::vector<const char*> routes = {"Root", "", "Settings", "PrivacyPolicy", "Contact"};
  return routes;
}

const std::vector<const char*>& homeRoutes() {
  static const std::vector<const char*> routes = {"ParticipantsAggStats", "Games", "Settings", "Participants",
                                                  "NewGame"};
  return routes;
}

const std::vector<const char*>& newGameRoutes() {
  static const std::vector<const char*> routes = {"X01", "Cricket", "AroundTheClock"};
  return routes;
}

const AppRoute* routeOfPlace(Place place, std::optional<GameType> game) {
  for (const AppRoute& route : appRoutes()) {
    if (route.place == place && route.game == game) return &route;
  }
  return nullptr;
}

const AppRoute* routeNamed(const QString& name) {
  for (const AppRoute& route : appRoutes()) {
    if (name == QLatin1String(route.name)) return &route;
  }
  return nullptr;
}

QString routeTitleKey(const QString& routeName) {
  for (const AppRoute& route : appRoutes()) {
    if (routeName == QLatin1String(route.name)) return QString::fromLatin1(route.titleKey);
  }
  return QStringLiteral("appTitle");
}

void installLeaveHooks(Router& router, const CurrentUser& currentUser) {
  for (const AppRoute& route : appRoutes()) {
    if (route.leave) installMatchLeaveHook(router, QString::fromLatin1(route.name), route.leave(currentUser));
  }
}

std::vector<RunningMatch> runningMatches(const Router& router, const CurrentUser& currentUser) {
  std::vector<RunningMatch> running;
  for (const RouteEntry& entry : router.entries()) {
    if (entry.dialog) continue;
    for (const AppRoute& route : appRoutes()) {
      if (!route.leave || entry.name != QLatin1String(route.name)) continue;
      MatchLeavePolicy policy = route.leave(currentUser);
      if (!policy.isMatch(entry.extra) || policy.isFinished(entry.extra)) continue;
      running.push_back(
          {policy.gameType, [policy, extra = entry.extra] { return policy.saveAndLeave(extra); }});
    }
  }
  return running;
}

}  // namespace qv
