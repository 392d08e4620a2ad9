/*
 * Pins the app's route table and what is built on it: each route's location, parent, page and
 * frame properties, the page chosen for a given extra, the lookup from a place and game to a
 * route, and the navigator's moves and menus. The tests feed appRouterConfig() to a Router, the
 * last two wrap that router in a RouteNavigator, and results are read back from the router's
 * entries or the menu models. The expected tables are written out by hand, so a change to a route
 * has to be made here as well.
 */
#include "app/routing/app_routes.h"

#include <gtest/gtest.h>

#include "app/routing/route_navigator.h"
#include "config/app_config.h"
#include "platform/router/router.h"
#include "screens/statistics/x01_match_stats_face.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

TEST(AppRoutesTest, EveryRouteHasItsLocationParentAndFrame) {
  testing::ensureQtApplication();
  const RouterConfig config = appRouterConfig();
  Router router(config);

  // One bit for each boolean frame property: S for isSubPage, H for hideLeading, C for
  // compactDrawer, P for showPalettePicker. Root has H | P = 2 | 8 = 10, so hideLeading and
  // showPalettePicker must read true there and the other two false.
  enum : unsigned { S = 1, H = 2, C = 4, P = 8 };
  struct Case {
    const char* name;
    const char* location;
    const char* parent;
    unsigned flags;
    // A location, not a route name: X01Match expects the location of X01MatchSettings here.
    const char* settingsRoute;
  };
  const Case cases[] = {
      {"Root", "/", "", H | P, ""},
      {"Participants", "/participants", "Root", 0, ""},
      {"Games", "/games", "Root", 0, ""},
      {"NewGame", "/game", "Root", 0, ""},
      {"X01", "/game/x01", "NewGame", S, ""},
      {"X01Match", "/game/x01/match", "X01", C, "/game/x01/match/settings"},
      {"X01MatchSettings", "/game/x01/match/settings", "X01Match", S, ""},
      {"MatchStats", "/game/x01/match/stats", "X01Match", S, ""},
      {"X01Team", "/game/x01/match/stats/team", "MatchStats", S, ""},
      {"Cricket", "/game/cricket", "NewGame", S, ""},
      {"CricketMatch", "/game/cricket/match", "Cricket", C, "/game/cricket/match/settings"},
      {"CricketMatchSettings", "/game/cricket/match/settings", "CricketMatch", S, ""},
      {"CricketMatchStats", "/game/cricket/match/stats", "CricketMatch", S, ""},
      {"CricketTeam", "/game/cricket/match/stats/team", "CricketMatchStats", S, ""},
      {"AroundTheClock", "/game/aroundTheClock", "NewGame", S, ""},
      {"AtcMatch", "/game/aroundTheClock/match", "AroundTheClock", C, "/game/aroundTheClock/match/settings"},
      {"AtcMatchSettings", "/game/aroundTheClock/match/settings", "AtcMatch", S, ""},
      {"AtcMatchStats", "/game/aroundTheClock/match/stats", "AtcMatch", S, ""},
      {"AtcTeam", "/game/aroundTheClock/match/stats/team", "AtcMatchStats", S, ""},
      {"ParticipantsAggStats", "/participants-agg-stats", "Root", 0, ""},
      {"AggStats", "/participants-agg-stats/stats", "ParticipantsAggStats", 0, ""},
      {"Settings", "/settings", "Root", S, ""},
      {"PrivacyPolicy", "/privacy-policy", "Root", S, ""},
      {"TermsOfUse", "/terms-of-use", "Root", S, ""},
      {"Contact", "/contact", "Root", S, ""},
  };
  // The case names are all different and each is looked up below, so with equal sizes no route of
  // the table can go without a case. A new route fails here first.
  ASSERT_EQ(config.routes.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(router.locationOf(c.name), c.location);
    const auto route = std::find_if(config.routes.begin(), config.routes.end(),
                                    [&](const RouteDefinition& r) { return r.name == c.name; });
    // Stops the test before the end iterator is dereferenced below.
    ASSERT_NE(route, config.routes.end());
    EXPECT_EQ(route->parent, c.parent);
    const std::string_view name(c.name);
    // Routes may share a page: the app settings and the three match settings use kSettingsPage,
    // and a team's statistics use the page of their match's statistics. The privacy and terms
    // routes depend on the configuration: the first character of the URL decides, so an empty URL
    // gives the placeholder page instead of the document page. A new route needs a row here too,
    // or the lookup below stops the test.
    const std::pair<std::string_view, const char*> pages[] = {
        {"Root", kHomePage},
        {"X01Match", kX01MatchPage},
        {"CricketMatch", kCricketMatchPage},
        {"AtcMatch", kAtcMatchPage},
        {"MatchStats", kX01MatchStatsPage},
        {"X01Team", kX01MatchStatsPage},
        {"CricketMatchStats", kCricketMatchStatsPage},
        {"CricketTeam", kCricketMatchStatsPage},
        {"AtcMatchStats", kAtcMatchStatsPage},
        {"AtcTeam", kAtcMatchStatsPage},
        {"Participants", kParticipantsPage},
        {"Games", kGamesListPage},
        {"NewGame", kNewGamePage},
        {"X01", kX01SetupPage},
        {"Cricket", kCricketSetupPage},
        {"AroundTheClock", kAtcSetupPage},
        {"Settings", kSettingsPage},
        {"X01MatchSettings", kSettingsPage},
        {"CricketMatchSettings", kSettingsPage},
        {"AtcMatchSettings", kSettingsPage},
        {"Contact", kContactPage},
        {"ParticipantsAggStats", kAggStatsChooserPage},
        {"AggStats", kAggStatsPage},
        {"PrivacyPolicy", *config::kPrivacyPolicyUrl ? kDocumentPage : kPlaceholderPage},
        {"TermsOfUse", *config::kTermsOfUseUrl ? kDocumentPage : kPlaceholderPage}};
    const auto page =
        std::find_if(std::begin(pages), std::end(pages), [&](const auto& p) { return p.first == name; });
    ASSERT_NE(page, std::end(pages));
    EXPECT_EQ(route->page, page->second);
    // Every built page gets its face; a placeholder has none to get.
    EXPECT_EQ(route->face.make != nullptr,
              route->page != kPlaceholderPage && route->page != kHomePage && route->page != kNewGamePage);
    const QVariantMap& frame = route->pageProperties;
    // A key that the route leaves out comes back as an invalid QVariant, whose toBool() is false,
    // so a route need not spell out the flags that are off.
    EXPECT_EQ(frame.value("isSubPage").toBool(), (c.flags & S) != 0);
    EXPECT_EQ(frame.value("hideLeading").toBool(), (c.flags & H) != 0);
    EXPECT_EQ(frame.value("compactDrawer").toBool(), (c.flags & C) != 0);
    EXPECT_EQ(frame.value("showPalettePicker").toBool(), (c.flags & P) != 0);
    EXPECT_EQ(frame.value("settingsRoute").toString(), c.settingsRoute);
  }

  // Children stand in the table's order.
  QStringList rootChildren;
  QStringList newGameChildren;
  // One pass over the table keeps its order in both lists, so moving a route among its siblings
  // fails below. Only direct children count: AggStats is missing from the root's list because its
  // parent is ParticipantsAggStats.
  for (const RouteDefinition& route : config.routes) {
    if (route.parent == "Root") rootChildren << route.name;
    if (route.parent == "NewGame") newGameChildren << route.name;
  }
  EXPECT_EQ(rootChildren, (QStringList{"Participants", "Games", "NewGame", "ParticipantsAggStats", "Settings",
                                       "PrivacyPolicy", "TermsOfUse", "Contact"}));
  EXPECT_EQ(newGameChildren, (QStringList{"X01", "Cricket", "AroundTheClock"}));
}

// A match page depends on the controller passed as the push's extra. With a string in its place
// the push still adds an entry, but that entry has the empty page and none of the route's frame
// properties, not even the compactDrawer and settingsRoute that the table gives a match.
TEST(AppRoutesTest, AMatchWithoutItsControllerShowsAnEmptyPageWithoutFrameFlags) {
  testing::ensureQtApplication();
  Router router(appRouterConfig());
  for (const char* location : {"/game/x01/match", "/game/cricket/match", "/game/aroundTheClock/match"}) {
    SCOPED_TRACE(location);
    router.push(QString::fromLatin1(location), QVariant(QStringLiteral("not a controller")));
    EXPECT_EQ(router.entries().last().page, kEmptyPage);
    EXPECT_TRUE(router.entries().last().pageProperties.isEmpty());
    // Takes the entry off again, so each location is pushed onto the same stack.
    router.pop();
  }
  // The statistics take the participants, not a list of anything.
  router.push(QStringLiteral("MatchStats"), QVariant(QVariantList{}));
  EXPECT_EQ(router.entries().last().page, kEmptyPage);
  router.pop();
  // The extra is judged by the type it holds, not by its content: this value is as empty as the
  // list refused above, yet it opens the page.
  router.push(QStringLiteral("MatchStats"), QVariant::fromValue(X01StatsParticipants{}));
  EXPECT_EQ(router.entries().last().page, kX01MatchStatsPage);
}

// Checks the lookup on the table alone, without a router. The route names cannot be worked out
// from the game: the statistics of x01 are MatchStats while those of cricket are
// CricketMatchStats, so each pair is listed.
TEST(AppRoutesTest, EachPlaceNamesOneRouteOfTheTable) {
  using G = GameType;
  struct Case {
    Place place;
    std::optional<GameType> game;
    const char* route;  // "" for a place the table does not have
  };
  const Case cases[] = {
      {Place::home, {}, "Root"},
      {Place::gameSetup, G::x01, "X01"},
      {Place::gameSetup, G::cricket, "Cricket"},
      {Place::gameSetup, G::aroundTheClock, "AroundTheClock"},
      {Place::match, G::x01, "X01Match"},
      {Place::match, G::cricket, "CricketMatch"},
      {Place::match, G::aroundTheClock, "AtcMatch"},
      {Place::matchStats, G::x01, "MatchStats"},
      {Place::matchStats, G::cricket, "CricketMatchStats"},
      {Place::matchStats, G::aroundTheClock, "AtcMatchStats"},
      {Place::teamStats, G::x01, "X01Team"},
      {Place::teamStats, G::cricket, "CricketTeam"},
      {Place::teamStats, G::aroundTheClock, "AtcTeam"},
      {Place::aggStats, {}, "AggStats"},
      {Place::settings, {}, "Settings"},
      {Place::contact, {}, "Contact"},
      {Place::privacyPolicy, {}, "PrivacyPolicy"},
      {Place::termsOfUse, {}, "TermsOfUse"},
      // A game's place needs its game, and a place of its own takes none.
      {Place::match, {}, ""},
      {Place::settings, G::x01, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    const AppRoute* route = routeOfPlace(c.place, c.game);
    // The lookup gives a null pointer when nothing matches, which is turned into text here so that
    // found and missing places go through the same check. The string_view makes the comparison go
    // by characters and not by address.
    EXPECT_EQ(route ? route->name : "", std::string_view(c.route));
  }
}

// Each move reports by its result whether it happened, and a refused move must leave the stack as
// it was.
TEST(AppRoutesTest, TheNavigatorGoesToPlacesAndMenuRoutesOnly) {
  testing::ensureQtApplication();
  Router router(appRouterConfig());
  RouteNavigator navigator(router);

  EXPECT_TRUE(navigator.push(Place::settings));
  EXPECT_EQ(router.currentName(), "Settings");
  EXPECT_TRUE(navigator.isCurrent(Place::settings));
  EXPECT_FALSE(navigator.isCurrent(Place::home));
  // A page's extra goes with it: the statistics open over the participants they are given.
  EXPECT_TRUE(navigator.push(Place::matchStats, GameType::x01, QVariant::fromValue(X01StatsParticipants{})));
  EXPECT_EQ(router.entries().last().page, kX01MatchStatsPage);
  EXPECT_TRUE(navigator.isCurrent(Place::matchStats, GameType::x01));
  // The page is the same kind of place but for another game, so the game takes part in the match.
  EXPECT_FALSE(navigator.isCurrent(Place::matchStats, GameType::cricket));
  // Clears both pushes at once and leaves a single entry, the known depth from which the refusals
  // below are measured.
  navigator.home();
  EXPECT_EQ(router.depth(), 1);

  // Nothing happens for a place or a key the table does not have.
  EXPECT_FALSE(navigator.push(Place::match));
  // This is a valid location in the table, but open() takes route names: the same page opens below
  // as "Contact".
  EXPECT_FALSE(navigator.open(QStringLiteral("/contact")));
  EXPECT_FALSE(navigator.go(QStringLiteral("Nowhere")));
  EXPECT_EQ(router.depth(), 1);
  EXPECT_TRUE(navigator.open(QStringLiteral("Contact")));
  EXPECT_EQ(router.currentName(), "Contact");
  EXPECT_TRUE(navigator.go(QStringLiteral("Settings")));
  // Settings stands on the root with Contact gone: root plus Settings is 2, where stacking it on
  // Contact would give 3.
  EXPECT_EQ(router.depth(), 2);
  EXPECT_EQ(router.currentName(), "Settings");
}

TEST(AppRoutesTest, TheMenusListTheirRoutesWithIconsAndLabels) {
  testing::ensureQtApplication();
  Router router(appRouterConfig());
  RouteNavigator navigator(router);
  // Flattens each menu row to route|iconName|labelKey|noteKey|game, so that a whole menu compares
  // as one list and a failure prints readable rows. A missing key becomes an empty field, so a row
  // with no data at all reads "||||": five empty fields and four separators.
  const auto rows = [](RouteMenuModel* model) {
    QStringList out;
    for (int row = 0; row < model->count(); ++row) {
      const QVariantMap entry = model->get(row);
      out << QStringList{entry["route"].toString(), entry["iconName"].toString(),
                         entry["labelKey"].toString(), entry["noteKey"].toString(), entry["game"].toString()}
                 .join('|');
    }
    return out;
  };
  // The row without data stands between the app's sections and the settings group. TermsOfUse is
  // in the route table but not in this menu.
  EXPECT_EQ(
      rows(navigator.drawerEntries()),
      (QStringList{"Root|home|home||", "Participants|users|participantsLabel||", "Games|gamepad|gamesLabel||",
                   "ParticipantsAggStats|chart|statisticsLabel||", "||||", "Settings|gear|settingsLabel||",
                   "PrivacyPolicy|key|privacyPolicyLabel||", "Contact|envelope|contactLabel||"}));
  // The full drawer less Participants, Games and ParticipantsAggStats; the order of the rest is
  // the same.
  EXPECT_EQ(rows(navigator.compactDrawerEntries()),
            (QStringList{"Root|home|home||", "||||", "Settings|gear|settingsLabel||",
                         "PrivacyPolicy|key|privacyPolicyLabel||", "Contact|envelope|contactLabel||"}));
  // The home page has its own order, which follows neither the drawer nor the route table.
  EXPECT_EQ(rows(navigator.homeEntries()),
            (QStringList{"ParticipantsAggStats|chart|statisticsLabel||", "Games|gamepad|gamesLabel||",
                         "Settings|gear|settingsLabel||", "Participants|users|participantsLabel||",
                         "NewGame|bullseye|newGameLabel||"}));
  // These rows fill all five fields, as each choice also carries a description and its game.
  EXPECT_EQ(rows(navigator.newGameEntries()),
            (QStringList{"X01|bullseye|x01Label|x01Description|x01",
                         "Cricket|crosshairs|cricketLabel|cricketDescription|cricket",
                         "AroundTheClock|clock|aroundTheClockLabel|atcDescription|aroundTheClock"}));
  // A row past the end gives an empty map instead of failing.
  EXPECT_TRUE(navigator.drawerEntries()->get(99).isEmpty());
}

}  // namespace
}  // namespace qv
