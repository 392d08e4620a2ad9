#include "app/routing/app_routes.h"

#include <gtest/gtest.h>

#include "config/app_config.h"
#include "platform/router/router.h"
#include "statistics/screens/x01_match_stats_face.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

TEST(AppRoutesTest, EveryRouteHasItsLocationParentAndFrame) {
  testing::ensureQtApplication();
  const RouterConfig config = appRouterConfig();
  Router router(config);

  enum : unsigned { S = 1, H = 2, C = 4, P = 8 };
  struct Case {
    const char* name;
    const char* location;
    const char* parent;
    unsigned flags;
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
  ASSERT_EQ(config.routes.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(router.locationOf(c.name), c.location);
    const auto route = std::find_if(config.routes.begin(), config.routes.end(),
                                    [&](const RouteDefinition& r) { return r.name == c.name; });
    ASSERT_NE(route, config.routes.end());
    EXPECT_EQ(route->parent, c.parent);
    const std::string_view name(c.name);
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
    const auto page = std::find_if(std::begin(pages), std::end(pages), [&](const auto& p) { return p.first == name; });
    ASSERT_NE(page, std::end(pages));
    EXPECT_EQ(route->page, page->second);
    // Every built page gets its face; a placeholder has none to get.
    EXPECT_EQ(route->face.make != nullptr, route->page != kPlaceholderPage && route->page != kHomePage &&
                                               route->page != kNewGamePage);
    const QVariantMap& frame = route->pageProperties;
    EXPECT_EQ(frame.value("isSubPage").toBool(), (c.flags & S) != 0);
    EXPECT_EQ(frame.value("hideLeading").toBool(), (c.flags & H) != 0);
    EXPECT_EQ(frame.value("compactDrawer").toBool(), (c.flags & C) != 0);
    EXPECT_EQ(frame.value("showPalettePicker").toBool(), (c.flags & P) != 0);
    EXPECT_EQ(frame.value("settingsRoute").toString(), c.settingsRoute);
  }

  // Children stand in the table's order.
  QStringList rootChildren;
  QStringList newGameChildren;
  for (const RouteDefinition& route : config.routes) {
    if (route.parent == "Root") rootChildren << route.name;
    if (route.parent == "NewGame") newGameChildren << route.name;
  }
  EXPECT_EQ(rootChildren, (QStringList{"Participants", "Games", "NewGame", "ParticipantsAggStats", "Settings",
                                       "PrivacyPolicy", "TermsOfUse", "Contact"}));
  EXPECT_EQ(newGameChildren, (QStringList{"X01", "Cricket", "AroundTheClock"}));
}

TEST(AppRoutesTest, AMatchWithoutItsControllerShowsAnEmptyPageWithoutFrameFlags) {
  testing::ensureQtApplication();
  Router router(appRouterConfig());
  for (const char* location : {"/game/x01/match", "/game/cricket/match", "/game/aroundTheClock/match"}) {
    SCOPED_TRACE(location);
    router.push(QString::fromLatin1(location), QVariant(QStringLiteral("not a controller")));
    EXPECT_EQ(router.entries().last().page, kEmptyPage);
    EXPECT_TRUE(router.entries().last().pageProperties.isEmpty());
    router.pop();
  }
  // The statistics take the participants, not a list of anything.
  router.push(QStringLiteral("MatchStats"), QVariant(QVariantList{}));
  EXPECT_EQ(router.entries().last().page, kEmptyPage);
  router.pop();
  router.push(QStringLiteral("MatchStats"), QVariant::fromValue(X01StatsParticipants{}));
  EXPECT_EQ(router.entries().last().page, kX01MatchStatsPage);
}

}  // namespace
}  // namespace qv
