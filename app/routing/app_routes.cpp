#include "app/routing/app_routes.h"

#include <string_view>

namespace qv {
namespace {

enum FrameFlag : unsigned {
  kNone = 0,
  kSubPage = 1,
  kHideLeading = 2,
  kCompactDrawer = 4,
  kPalettePicker = 8
};

struct Row {
  const char* name;
  const char* path;
  const char* parent;
  unsigned flags;
  const char* settingsRoute;
  const char* extraKind;  // the game controller a match page is handed
};

// The X01 match page shares its controller, handed over as a std::shared_ptr in the extra.
constexpr char kX01MatchExtra[] = "std::shared_ptr<qv::X01GameController>";

// Parents before children; children in the order the drawer, home page and tests expect.
constexpr Row kRows[] = {
    {"Root", "/", "", kHideLeading | kPalettePicker, "", ""},
    {"Participants", "participants", "Root", kNone, "", ""},
    {"Games", "games", "Root", kNone, "", ""},
    {"NewGame", "game", "Root", kNone, "", ""},
    {"X01", "x01", "NewGame", kSubPage, "", ""},
    {"X01Match", "match", "X01", kCompactDrawer, "/game/x01/match/settings", kX01MatchExtra},
    {"X01MatchSettings", "settings", "X01Match", kSubPage, "", ""},
    {"MatchStats", "stats", "X01Match", kSubPage, "", ""},
    {"X01Team", "team", "MatchStats", kSubPage, "", ""},
    {"Cricket", "cricket", "NewGame", kSubPage, "", ""},
    {"CricketMatch", "match", "Cricket", kCompactDrawer, "/game/cricket/match/settings",
     "qv::CricketGameController"},
    {"CricketMatchSettings", "settings", "CricketMatch", kSubPage, "", ""},
    {"CricketMatchStats", "stats", "CricketMatch", kSubPage, "", ""},
    {"CricketTeam", "team", "CricketMatchStats", kSubPage, "", ""},
    {"AroundTheClock", "aroundTheClock", "NewGame", kSubPage, "", ""},
    {"AtcMatch", "match", "AroundTheClock", kCompactDrawer, "/game/aroundTheClock/match/settings",
     "qv::AtcGameController"},
    {"AtcMatchSettings", "settings", "AtcMatch", kSubPage, "", ""},
    {"AtcMatchStats", "stats", "AtcMatch", kSubPage, "", ""},
    {"AtcTeam", "team", "AtcMatchStats", kSubPage, "", ""},
    {"ParticipantsAggStats", "participants-agg-stats", "Root", kNone, "", ""},
    {"AggStats", "stats", "ParticipantsAggStats", kNone, "", ""},
    {"Settings", "settings", "Root", kSubPage, "", ""},
    {"PrivacyPolicy", "privacy-policy", "Root", kSubPage, "", ""},
    {"TermsOfUse", "terms-of-use", "Root", kSubPage, "", ""},
    {"Contact", "contact", "Root", kSubPage, "", ""},
};

}  // namespace

RouterConfig appRouterConfig() {
  RouterConfig config;
  config.emptyPage = QString::fromLatin1(kEmptyPage);
  for (const Row& row : kRows) {
    RouteDefinition route;
    route.name = QString::fromLatin1(row.name);
    route.path = QString::fromLatin1(row.path);
    route.parent = QString::fromLatin1(row.parent);
    route.page = QString::fromLatin1(row.name == std::string_view("Root") ? kHomePage : kPlaceholderPage);
    route.pageProperties = {
        {QStringLiteral("isSubPage"), (row.flags & kSubPage) != 0},
        {QStringLiteral("hideLeading"), (row.flags & kHideLeading) != 0},
        {QStringLiteral("compactDrawer"), (row.flags & kCompactDrawer) != 0},
        {QStringLiteral("settingsRoute"), QString::fromLatin1(row.settingsRoute)},
        {QStringLiteral("showPalettePicker"), (row.flags & kPalettePicker) != 0},
    };
    route.extraKind = QString::fromLatin1(row.extraKind);
    config.routes.push_back(std::move(route));
  }
  return config;
}

}  // namespace qv
