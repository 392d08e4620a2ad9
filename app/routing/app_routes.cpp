/*
 * Holds the app's single route table and derives from it what navigation needs: the router's
 * configuration, lookups by place or name, titles, leave hooks and the list of running matches.
 * The table is built on first use and is constant from then on, with each game's rows supplied by
 * addGameRoutes. Its faces are factories that reach the service locator when a page opens, so
 * building the table needs no registered service. The user is likewise read late, through the
 * UserSource or CurrentUser the caller passes in. Menus refer to rows by name, so a renamed row
 * must be renamed in those lists too.
 */
#include "app/routing/app_routes.h"

#include <memory>
#include <string_view>

#include "app/routing/game_routes.h"
#include "app/routing/route_faces.h"
#include "app/startup/locator_type_names.h"
#include "config/app_config.h"
#include "games_list/games_list_face.h"
#include "participants/participants_face.h"
#include "platform/locator/service_locator.h"
#include "platform/plugins/native_plugins.h"
#include "repositories/participants/participants_use_cases.h"
#include "screens/pages/contact_page_face.h"
#include "screens/pages/document_page_face.h"
#include "screens/pages/settings_page_face.h"
#include "screens/statistics/agg_stats_page_face.h"
#include "screens/statistics/participants_agg_stats_face.h"
#include "session/game_replay_log.h"

namespace qv {
namespace {

// Both folders end in a slash because dialog() in appRouterConfig joins folder, name and ".qml"
// with nothing between: kAppDialogs and "UpgradeDialog" give
// "qrc:/qt/qml/Quorvel/qml/dialogs/UpgradeDialog.qml".
constexpr char kGameModule[] = "qrc:/qt/qml/Quorvel/Game/";
constexpr char kAppDialogs[] = "qrc:/qt/qml/Quorvel/qml/dialogs/";

// `users` is called when the page opens, not when the face is built, so a user controller made
// after the router's configuration is still found. An empty UserSource gives a null user.
PageFace participantsFace(UserSource users) {
  return {"participants", [users](const QVariant&) -> QObject* {
            return new ParticipantsFace(participantsServices(users ? users() : nullptr));
          }};
}

PageFace aggStatsChooserFace(UserSource users) {
  return {"chooser", [users](const QVariant&) -> QObject* {
            return new ParticipantsAggStatsFace(aggStatsChooserServices(users ? users() : nullptr));
          }};
}

// Relies on the row's `takes` to admit the right kind of extra: value() does not fail on another
// type, it returns default-constructed AggStatsRouteArgs.
PageFace aggStatsPageFace() {
  return {"face", [](const QVariant& extra) -> QObject* {
            return new AggStatsPageFace(extra.value<AggStatsRouteArgs>());
          }};
}

// The lists' controllers are made when the page is, and closed when it goes; each tab shows its
// game's icon and title.
PageFace gamesListFace(UserSource users) {
  return {"games", [users](const QVariant&) -> QObject* {
            ServiceLocator& locator = serviceLocator();
            // Wraps a lookup so that registration is checked at each call and an unregistered type
            // gives null. The type_identity argument carries no data; it lets the generic lambda
            // deduce T.
            const auto ifRegistered = [&locator]<class T>(std::type_identity<T>) {
              return std::function<std::shared_ptr<T>()>([&locator]() -> std::shared_ptr<T> {
                return locator.isRegistered<T>() ? locator.get<T>() : nullptr;
              });
            };
            GamesListServices services{.tabs = {},
                                       .launcher = ifRegistered(std::type_identity<GameLauncherContract>{}),
                                       .user = users ? users() : nullptr};
            // Fills the tab slot of each game by type, not by position, so the tuple needs exactly
            // one GamesListTabServices per game in GameTypes.
            GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
              std::get<GamesListTabServices<Game>>(services.tabs) = {
                  .list = ifRegistered(std::type_identity<GamesListControllerFor<Game>>{}),
                  .iconName = QString::fromLatin1(GameRoutesOf<Game>::kIcon),
                  .labelKey = QString::fromLatin1(GameRoutesOf<Game>::kMatchTitleKey)};
            });
            return new GamesListFace(std::move(services));
          }};
}

// Looked up again at each use; null when there is no current registry or it has no launcher, and
// callers must test for both at once through the pointer.
std::shared_ptr<plugins::UrlLauncherPlugin> urlLauncher() {
  const plugins::PluginRegistry* registry = plugins::PluginRegistry::current();
  return registry ? registry->find<plugins::UrlLauncherPlugin>() : nullptr;
}

// None where the locator has no log (a router without the app's services).
std::shared_ptr<GameReplayLog> replayLog() {
  ServiceLocator& locator = serviceLocator();
  return locator.isRegistered<GameReplayLog>() ? locator.get<GameReplayLog>() : nullptr;
}

// The log is fetched once, as the page opens, while the two URL callbacks look the launcher up at
// each call. Without a launcher both answer false, as they do for a URL it refuses.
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
  // An unconfigured document gets an empty face: its row shows the placeholder page, whose texts
  // come from the route inputs set in appRouterConfig.
  if (!*address) return {};
  // Captures the pointer, not the text, and reads it when the page opens, so `address` must point
  // to characters that live as long as the route table.
  return {"face", [address, indicatorOnEveryLoad](const QVariant&) -> QObject* {
            return new DocumentPageFace(QUrl(QString::fromUtf8(address)), indicatorOnEveryLoad,
                                        [](const QUrl& url) {
                                          if (const auto launcher = urlLauncher()) launcher->launch(url);
                                        });
          }};
}

std::vector<AppRoute> buildRoutes() {
  std::vector<AppRoute> routes = {
      {.name = "Root",
       .path = "/",
       .parent = "",
       .page = kHomePage,
       .frame = kHideLeading | kPalettePicker,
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
      {.name = "NewGame",
       .path = "game",
       .parent = "Root",
       .page = kNewGamePage,
       .titleKey = "newGameLabel",
       .icon = "bullseye"},
  };
  // The games' set-up rows name "NewGame" as their parent, so they have to follow the block above.
  // Being its children, they leave the order of Root's own children unchanged.
  addGameRoutes(routes);
  const std::vector<AppRoute> rest = {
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
  routes.insert(routes.end(), rest.begin(), rest.end());
  return routes;
}

}  // namespace

// Serves both the participants screen and the games' set-up pages. Controllers are fetched only
// when their function is called, whereas `user` is a plain pointer taken now, null if the root has
// not made the controller yet. teamsOfPlayers builds a new use case at each call, over the
// locator's repository.
ParticipantsServices participantsServices(UserController* user) {
  ServiceLocator& locator = serviceLocator();
  // The lambdas outlive this call. They capture the locator that the reference names, not a local
  // object, so they stay valid after the return.
  return {
      .playersTable = [&locator] { return locator.get<PlayersTableController>(); },
      .teamsTable = [&locator] { return locator.get<TeamsTableController>(); },
      .playerForm = [&locator] { return locator.get<PlayerFormController>(); },
      .teamForm = [&locator] { return locator.get<TeamFormController>(); },
      .teamsOfPlayers =
          [&locator] { return std::make_shared<GetTeamsOfPlayersUseCase>(locator.get<TeamsRepository>()); },
      .players = [&locator] { return locator.get<GetPlayersUseCase>(); },
      .user = user};
}

// Gives each game in GameTypes its own pair of player and team controller lookups, stored by type
// in the `games` tuple. Nothing is fetched from the locator until the chooser calls one of them.
AggStatsChooserServices aggStatsChooserServices(UserController* user) {
  ServiceLocator& locator = serviceLocator();
  AggStatsChooserServices services{.games = {}, .user = user};
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    using Controllers = AggStatsControllersOf<Game>;
    std::get<AggStatsChooserControllers<Game>>(services.games) = {
        .players = [&locator] { return locator.get<typename Controllers::Players>(); },
        .teams = [&locator] { return locator.get<typename Controllers::Teams>(); },
        .iconName = QString::fromLatin1(GameRoutesOf<Game>::kIcon),
        .labelKey = QString::fromLatin1(GameRoutesOf<Game>::kMatchTitleKey)};
  });
  return services;
}

// Used by the app's settings route and by each game's settings route under its match, so a change
// here reaches both. The log may be null, and the document addresses are passed on even when
// empty.
PageFace settingsFace() {
  return {"face", [](const QVariant&) -> QObject* {
            return new SettingsPageFace(replayLog(), QString::fromUtf8(config::kPrivacyPolicyUrl),
                                        QString::fromUtf8(config::kTermsOfUseUrl));
          }};
}

// The static is initialised once, on the first call. Callers may keep pointers to rows, as
// routeOfPlace and routeNamed hand out, because the vector is const and never reallocates.
const std::vector<AppRoute>& appRoutes() {
  static const std::vector<AppRoute> routes = buildRoutes();
  return routes;
}

// Translates the table afresh at each call, because the faces are bound here to this caller's
// `userSource`; the shared rows themselves stay free of it.
RouterConfig appRouterConfig(const UserSource& userSource) {
  RouterConfig config;
  config.emptyPage = QString::fromLatin1(kEmptyPage);
  for (const AppRoute& row : appRoutes()) {
    RouteDefinition route;
    route.name = QString::fromLatin1(row.name);
    route.path = QString::fromLatin1(row.path);
    route.parent = QString::fromLatin1(row.parent);
    route.page = QString::fromLatin1(row.page);
    // Unpacks the flag bits into separate properties. Root's kHideLeading | kPalettePicker is 2 |
    // 8 = 10, so hideLeading and showPalettePicker are true while isSubPage and compactDrawer are
    // false.
    route.pageProperties = {
        {QStringLiteral("isSubPage"), (row.frame & kSubPage) != 0},
        {QStringLiteral("hideLeading"), (row.frame & kHideLeading) != 0},
        {QStringLiteral("compactDrawer"), (row.frame & kCompactDrawer) != 0},
        {QStringLiteral("settingsRoute"), QString::fromLatin1(row.settingsRoute)},
        {QStringLiteral("showPalettePicker"), (row.frame & kPalettePicker) != 0},
    };
    route.takes = row.takes;
    // A row with faceWithUserSource ignores its `face`; a row with neither gets an empty face.
    route.face = row.faceWithUserSource ? row.faceWithUserSource(userSource) : row.face;
    // string_view compares the characters; comparing the two char pointers would only compare
    // addresses. The placeholder alone gets its texts as inputs: an unconfigured privacy policy
    // receives titleKey "privacyPolicyLabel" and noteKey "documentNotAvailable".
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
  config.dialogs = {
      dialog(kAppDialogs, "PalettePickerSheet", ""),     dialog(kAppDialogs, "UpgradeDialog", ""),
      dialog(kAppDialogs, "StoreMissingDialog", ""),     dialog(kAppDialogs, "StoreRecoveredDialog", ""),
      dialog(kGameModule, "LeaveGameDialog", "request"), dialog(kGameModule, "RemoveSelectedDialog", "")};
  return config;
}

// The names must match rows of buildRoutes exactly, since routeNamed returns null for an unknown
// one. The empty string is the divider and names no row.
const std::vector<const char*>& drawerRoutes() {
  static const std::vector<const char*> routes = {
      "Root", "Participants", "Games", "ParticipantsAggStats", "", "Settings", "PrivacyPolicy", "Contact"};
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
  // One card per listed game, in the list's order: its set-up route.
  static const std::vector<const char*> routes = [] {
    // Stores the pointers held in each game's kNames, the same ones its set-up row uses, so a
    // renamed set-up route is followed here without an edit.
    std::vector<const char*> names;
    GameTypes::forEach(
        [&]<class Game>(std::type_identity<Game>) { names.push_back(GameRoutesOf<Game>::kNames.setup); });
    return names;
  }();
  return routes;
}

// Both values must match. Place::settings with no game finds "Settings", while Place::match with
// no game finds nothing, because match rows carry their game. Rows without a place are never
// found, as an empty optional equals no Place.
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

// "appTitle" is returned for an unknown name and also for a known row that sets no title key, such
// as Root.
QString routeTitleKey(const QString& routeName) {
  for (const AppRoute& route : appRoutes()) {
    if (routeName == QLatin1String(route.name)) return QString::fromLatin1(route.titleKey);
  }
  return QStringLiteral("appTitle");
}

// The policies are made once, here, but keep `currentUser` as a function, so the user is read when
// a match is left and a change of user in between is respected.
void installLeaveHooks(Router& router, const CurrentUser& currentUser) {
  for (const AppRoute& route : appRoutes()) {
    if (route.leave) installMatchLeaveHook(router, QString::fromLatin1(route.name), route.leave(currentUser));
  }
}

// Goes through the router's entries in their order and keeps those whose route has a leave policy
// and whose extra is a match still worth asking about. Dialog entries are passed over, and a page
// whose extra is not that game's controller fails isMatch.
std::vector<RunningMatch> runningMatches(const Router& router, const CurrentUser& currentUser) {
  std::vector<RunningMatch> running;
  for (const RouteEntry& entry : router.entries()) {
    if (entry.dialog) continue;
    for (const AppRoute& route : appRoutes()) {
      if (!route.leave || entry.name != QLatin1String(route.name)) continue;
      MatchLeavePolicy policy = route.leave(currentUser);
      if (!policy.isMatch(entry.extra) || policy.isFinished(entry.extra)) continue;
      // The closure owns copies of the policy and the extra. The extra holds a shared_ptr to the
      // game controller, so the match stays alive for a later save even if its page has left the
      // stack by then.
      running.push_back(
          {policy.gameType, [policy, extra = entry.extra] { return policy.saveAndLeave(extra); }});
    }
  }
  return running;
}

}  // namespace qv
