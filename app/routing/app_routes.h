#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "domain/user.h"
#include "platform/router/route_definition.h"
#include "platform/router/router.h"
#include "screens/game/match_leave_hook.h"
#include "session/navigator.h"
#include "user/user_controller.h"

namespace qv {

// The page of the top route.
inline constexpr char kHomePage[] = "qrc:/qt/qml/Quorvel/qml/pages/HomePage.qml";
// The participants screen, the new-game screen and the X01 setup screen.
inline constexpr char kParticipantsPage[] = "qrc:/qt/qml/Quorvel/Participants/ParticipantsPage.qml";
inline constexpr char kNewGamePage[] = "qrc:/qt/qml/Quorvel/Participants/NewGamePage.qml";
inline constexpr char kX01SetupPage[] = "qrc:/qt/qml/Quorvel/Participants/X01SetupPage.qml";
inline constexpr char kCricketSetupPage[] = "qrc:/qt/qml/Quorvel/Participants/CricketSetupPage.qml";
inline constexpr char kAtcSetupPage[] = "qrc:/qt/qml/Quorvel/Participants/AtcSetupPage.qml";
// The saved games lists.
inline constexpr char kGamesListPage[] = "qrc:/qt/qml/Quorvel/GamesList/GamesListPage.qml";
// The X01 match screen.
inline constexpr char kX01MatchPage[] = "qrc:/qt/qml/Quorvel/Game/X01MatchPage.qml";
// The Cricket match screen.
inline constexpr char kCricketMatchPage[] = "qrc:/qt/qml/Quorvel/Game/CricketMatchPage.qml";
// The Around-the-clock match screen.
inline constexpr char kAtcMatchPage[] = "qrc:/qt/qml/Quorvel/Game/AtcMatchPage.qml";
// The X01 match statistics page, of a match or of one team's players.
inline constexpr char kX01MatchStatsPage[] = "qrc:/qt/qml/Quorvel/Statistics/X01MatchStatsPage.qml";
// The aggregated-statistics chooser and page.
inline constexpr char kAggStatsChooserPage[] = "qrc:/qt/qml/Quorvel/Statistics/ParticipantsAggStatsPage.qml";
inline constexpr char kAggStatsPage[] = "qrc:/qt/qml/Quorvel/Statistics/AggStatsPage.qml";
// The Cricket match statistics page, of a match or of one team's players.
inline constexpr char kCricketMatchStatsPage[] = "qrc:/qt/qml/Quorvel/Statistics/CricketMatchStatsPage.qml";
// The Around-the-clock match statistics page, of a match or of one team's players.
inline constexpr char kAtcMatchStatsPage[] = "qrc:/qt/qml/Quorvel/Statistics/AtcMatchStatsPage.qml";
// The settings page.
inline constexpr char kSettingsPage[] = "qrc:/qt/qml/Quorvel/Pages/SettingsPage.qml";
// The contact form.
inline constexpr char kContactPage[] = "qrc:/qt/qml/Quorvel/Pages/ContactPage.qml";
// A configured web document (privacy policy, terms of use).
inline constexpr char kDocumentPage[] = "qrc:/qt/qml/Quorvel/Pages/DocumentPage.qml";
// Page shown for a document whose address is not configured: a framed placeholder with its title.
inline constexpr char kPlaceholderPage[] = "qrc:/qt/qml/Quorvel/qml/pages/PlaceholderPage.qml";
// Page shown when a route is given an extra of the wrong kind: an empty page, frame flags off.
inline constexpr char kEmptyPage[] = "qrc:/qt/qml/Quorvel/qml/pages/EmptyPage.qml";

// The page frame's flags of a route.
enum FrameFlag : unsigned {
  kNoFrameFlags = 0,
  kSubPage = 1,
  kHideLeading = 2,
  kCompactDrawer = 4,
  kPalettePicker = 8
};

using CurrentUser = std::function<std::optional<User>()>;
// The app-wide user controller, once the root has made it; null before.
using UserSource = std::function<UserController*()>;

// One route of the app: its place in the tree, its page in its frame, its title, what it takes
// from the navigation call (the extra's kind) and the page's typed face, whose factory obtains the
// controllers the page needs (a setup page's new controller, a match's handed one, the lists'
// controllers from the service locator), and, for a match, its leave policy.
struct AppRoute {
  const char* name;
  const char* path;
  const char* parent;
  const char* page = kPlaceholderPage;
  unsigned frame = kNoFrameFlags;
  const char* settingsRoute = "";
  const char* titleKey = "appTitle";
  // The L10n key of the line a placeholder page shows under its title; none when empty.
  const char* placeholderNoteKey = "";
  ExtraKind takes;
  PageFace face;
  // For a page whose face reads the user controller (tables that page for the loaded user); replaces
  // `face`.
  std::function<PageFace(UserSource)> faceWithUserSource;
  std::function<MatchLeavePolicy(CurrentUser)> leave;
  // The place the faces name this route by, with its game for a place each game has; none for a
  // route no face goes to.
  std::optional<Place> place;
  std::optional<GameType> game;
  // The route's icon and the L10n key of its label in the drawer and on the home page (its title's
  // when empty).
  const char* icon = "";
  const char* menuLabelKey = "";
  // The L10n key of the line under the label on a card (the new-game page's); none when empty.
  const char* menuNoteKey = "";
};

// The drawer's entries (all, and the fewer of a compact drawer), the home page's cards and the
// new-game page's, as route names in their order; an empty name is the drawer's divider.
const std::vector<const char*>& drawerRoutes();
const std::vector<const char*>& compactDrawerRoutes();
const std::vector<const char*>& homeRoutes();
const std::vector<const char*>& newGameRoutes();

// The route the faces name by `place` (and `game`); null when the table has none.
const AppRoute* routeOfPlace(Place place, std::optional<GameType> game);
// The route named `name`; null for an unknown one.
const AppRoute* routeNamed(const QString& name);

// The app's routes, parents before children, children in the order the drawer, home page and
// tests expect. Route names and locations are what the pages navigate by: they must not change.
const std::vector<AppRoute>& appRoutes();

// The router's configuration from appRoutes(), with the frame's flags as page properties
// ("isSubPage", "hideLeading", "compactDrawer", "settingsRoute", "showPalettePicker") and the
// app's dialogs. No redirects. Faces that page for the loaded user read it through `userSource`.
RouterConfig appRouterConfig(const UserSource& userSource = {});

// The L10n key of a route's title; the app's title for an unknown route.
QString routeTitleKey(const QString& routeName);

// Guards every route that has a leave policy; the policies read the loaded user through
// `currentUser`.
void installLeaveHooks(Router& router, const CurrentUser& currentUser);

// A match on the router's stack that leaving would ask about (not finished, or finished and not
// stored whole), with the save "Quit & Save" runs for it: its leave policy's save and leave.
struct RunningMatch {
  QString gameType;
  std::function<QFuture<bool>()> save;
};
std::vector<RunningMatch> runningMatches(const Router& router, const CurrentUser& currentUser);

}  // namespace qv
