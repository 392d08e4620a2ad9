#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <algorithm>
#include <string>
#include <type_traits>

#include "app/routing/app_routes.h"
#include "app/routing/game_routes.h"
#include "app/routing/route_navigator.h"
#include "domain/game.h"
#include "engines/controllers/agg_stats_controller.h"
#include "engines/controllers/game_controllers.h"
#include "games_list/games_list_face.h"
#include "games_list/games_list_of.h"
#include "platform/locator/service_locator.h"
#include "platform/router/router.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/x01/x01_games_store.h"
#include "store/schema/store_model.h"
#include "tests/support/app_window_fixture.h"

namespace qv {
namespace {

using testing::waitUntil;

// Every listed game is found in each place a player reaches it: a game missing from one of the
// lists those places are made from fails here instead of silently not being there.
class GamesEverywhereWindowTest : public testing::AppWindowFixture {
 protected:
  QObject* faceOf(const QString& location, const QString& screen, const char* property) {
    go(location);
    QQuickItem* item = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (item = shown(screen)) != nullptr; })) << screen.toStdString();
    return item ? item->property(property).value<QObject*>() : nullptr;
  }
};

TEST_F(GamesEverywhereWindowTest, EveryListedGameIsInEveryPlaceAPlayerReachesIt) {
  Router router(appRouterConfig());
  RouteNavigator navigator(router);
  QObject* gamesList = faceOf("/games", "gamesListScreen", "games");
  ASSERT_NE(gamesList, nullptr);
  auto* tabs = qobject_cast<GamesListFace*>(gamesList)->tabs();
  const QVariantList gamesListTabs = [&] {
    QVariantList out;
    const int labelRole = tabs->roleNames().key("labelKey");
    for (int row = 0; row < tabs->rowCount(); ++row) out << tabs->index(row, 0).data(labelRole);
    return out;
  }();
  QObject* chooser = faceOf("/participants-agg-stats", "aggStatsChooser", "chooser");
  ASSERT_NE(chooser, nullptr);
  const QVariantList chooserTabs = chooser->property("gameTabs").toList();
  const std::vector<objectstore::IndexDefinition> indexes = buildStoreModel().indexes;
  ServiceLocator& locator = serviceLocator();

  EXPECT_EQ(navigator.newGameEntries()->count(), int(GameTypes::kSize));
  EXPECT_EQ(gamesListTabs.size(), qsizetype(GameTypes::kSize));
  EXPECT_EQ(chooserTabs.size(), qsizetype(GameTypes::kSize));
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    using Routes = GameRoutesOf<Game>;
    constexpr int place = int(GameTypes::kIndexOf<Game>);
    const QString title = QString::fromLatin1(Routes::kMatchTitleKey);
    SCOPED_TRACE(Routes::kNames.setup);
    // The new-game page's card, and the set-up and match routes it leads to.
    EXPECT_EQ(navigator.newGameEntries()->get(place).value("route").toString(), Routes::kNames.setup);
    const AppRoute* setup = routeOfPlace(Place::gameSetup, kGameTypeOf<Game>);
    const AppRoute* match = routeOfPlace(Place::match, kGameTypeOf<Game>);
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(match, nullptr);
    EXPECT_STREQ(setup->name, Routes::kNames.setup);
    EXPECT_STREQ(match->name, Routes::kNames.match);
    EXPECT_STREQ(match->parent, setup->name);
    // The games list's tab and the statistics chooser's tab, in the list's order.
    EXPECT_EQ(gamesListTabs.value(place).toString(), title);
    EXPECT_EQ(chooserTabs.value(place).toMap().value("labelKey").toString(), title);
    // What its pages are made of is registered.
    EXPECT_TRUE(locator.isRegistered<GameControllerFor<Game>>());
    EXPECT_TRUE(locator.isRegistered<GamesListControllerFor<Game>>());
    EXPECT_TRUE(locator.isRegistered<typename AggStatsControllersOf<Game>::Players>());
    EXPECT_TRUE(locator.isRegistered<typename AggStatsControllersOf<Game>::Teams>());
    // Its games are paged by user and date through the store's own index.
    EXPECT_TRUE(std::any_of(indexes.begin(), indexes.end(), [](const objectstore::IndexDefinition& index) {
      return index.entity == GamesStoreOf<Game>::kEntity &&
             index.properties == std::vector<std::string>{"userId", "date"};
    }));
  });
}

}  // namespace
}  // namespace qv
