#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/startup/locator_type_names.h"
#include "platform/locator/service_locator.h"
#include "repositories/atc/atc_games_repository.h"
#include "repositories/cricket/cricket_agg_stats_repository.h"
#include "repositories/settings/user_repository.h"
#include "repositories/x01/x01_agg_stats_repository.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"
#include "tests/agg_stats/agg_stats_window_fixture.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/damaged_row.h"
#include "tests/support/long_history.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

TEST_F(AggStatsWindowTest, ChooseThreePlayersAndCompareThemOverRangesViewsAndStartScores) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();

  // Four players; an X01 501 game every third day of the last 89 days, a 301 game on two days of this
  // month, and a Cricket game every fourth day. Every stored 501 game has the visit average 45.5.
  const X01Game cast501 = testing::makeX01Game({.kinds = {testing::X01Kind::player, testing::X01Kind::player,
                                                          testing::X01Kind::player, testing::X01Kind::player},
                                                .namePrefix = "Player "});
  std::vector<X01Player> players;
  for (const auto& [uid, p] : cast501->participants) players.push_back(*p.player());
  const auto x01Stats = l.get<X01PlayerAggStatsRepository>();
  const int today = DateTime::now().toLocal().fields().day;
  int thisMonth501 = 0;
  for (int ago = 0; ago < 90; ago += 3) {
    const X01Game game = testing::makeX01Game({.dateMs = daysAgoAtNoon(ago).millisecondsSinceEpoch()});
    x01Stats->saveGameStatistics(players, game, user).waitForFinished();
    if (ago < today) ++thisMonth501;
  }
  for (int ago : {0, 1}) {
    if (ago >= today) continue;
    const X01Game game =
        testing::makeX01Game({.points = 301, .dateMs = daysAgoAtNoon(ago).millisecondsSinceEpoch()});
    x01Stats->saveGameStatistics({players[0], players[1]}, game, user).waitForFinished();
  }
  const int thisMonth301 = std::min(today, 2);
  int thisMonthCricket = 0;
  const CricketGame cricketCast = testing::makeCricketGame(
      {.kinds = {testing::CricketKind::player, testing::CricketKind::player, testing::CricketKind::player},
       .namePrefix = "Cricketer "});
  std::vector<CricketPlayer> cricketers;
  for (const auto& [uid, p] : cricketCast->participants) cricketers.push_back(*p.player());
  for (int ago = 0; ago < 90; ago += 4) {
    const CricketGame game =
        testing::makeCricketGame({.dateMs = daysAgoAtNoon(ago).millisecondsSinceEpoch()});
    l.get<CricketPlayerAggStatsRepository>()->saveGameStatistics(cricketers, game, user).waitForFinished();
    if (ago < today) ++thisMonthCricket;
  }

  go("/participants-agg-stats");
  ASSERT_NE(waitShown("aggStatsChooser"), nullptr);
  QAbstractItemModel* x01Players = currentTable();
  ASSERT_TRUE(testing::waitUntil([&] { return x01Players->rowCount() == 4; }));
  EXPECT_EQ(x01Players->property("totalCount").toInt(), 4);

  // A search narrows the table after the debounce; an empty one shows everyone again.
  QObject* screen = waitShown("aggStatsChooser");
  QMetaObject::invokeMethod(screen, "searchCurrent", Q_ARG(QVariant, QString("player 2")));
  ASSERT_TRUE(testing::waitUntil([&] { return x01Players->rowCount() == 1; }));
  QMetaObject::invokeMethod(screen, "searchCurrent", Q_ARG(QVariant, QString("")));
  ASSERT_TRUE(testing::waitUntil([&] { return x01Players->rowCount() == 4; }));

  const QString anna = players[0]->name.c_str(), bob = players[1]->name.c_str(),
                carl = players[2]->name.c_str();
  for (const QString& name : {anna, bob, carl}) select(name);
  EXPECT_EQ(x01Players->property("selectedCount").toInt(), 3);
  // Landscape: both tab bars stand down the right edge; upright they run across the top.
  const auto tabsShown = [] {
    QStringList names;
    for (const char* name : {"kindTabs", "gameTabs", "kindSideTabs", "gameSideTabs"}) {
      if (shown(name)) names << name;
    }
    return names;
  };
  EXPECT_EQ(tabsShown(), QStringList({"kindSideTabs", "gameSideTabs"}));
  EXPECT_GT(shown("gameSideTabs")->mapToScene({0, 0}).x(), shown("aggStatsTable:0")->width());
  screenshot("stats-chooser-landscape.png", 900);
  window_->resize(700, 1000);
  ASSERT_TRUE(testing::waitUntil([&] { return tabsShown() == QStringList({"kindTabs", "gameTabs"}); }));
  screenshot("stats-chooser.png", 900);
  window_->resize(1280, 800);
  ASSERT_TRUE(testing::waitUntil([&] {
    return tabsShown() == QStringList({"kindSideTabs", "gameSideTabs"});
  }));

  pressShown("compareButton");
  ASSERT_NE(waitShown("aggStatsPage"), nullptr);
  QObject* face = page();
  EXPECT_EQ(face->property("participantCount").toInt(), 3);
  ASSERT_NE(waitShown("x01Panels"), nullptr);
  EXPECT_EQ(shownFigure(anna, "gamesPlayed"), QString::number(thisMonth501));
  EXPECT_TRUE(shownFigure(carl, "roundScore", " (min/avg/max)").contains(" / <b>45.50</b> / "));
  screenshot("agg-stats-table.png", 900);

  // Last year holds nothing of ours; this year holds every game of the last 90 days that fell in it.
  QMetaObject::invokeMethod(face, "chooseRange", Q_ARG(int, 5));
  EXPECT_EQ(shownFigure(bob, "gamesPlayed"), "0");
  QMetaObject::invokeMethod(face, "chooseRange", Q_ARG(int, 1));

  // 301 shows the 301 games only: Carl played none.
  face->setProperty("startScore", 301);
  EXPECT_EQ(shownFigure(anna, "gamesPlayed"), QString::number(thisMonth301));
  EXPECT_EQ(shownFigure(carl, "gamesPlayed"), "0");
  face->setProperty("startScore", 501);

  // No row's tooltip: a hidden row keeps it over the charts.
  QTest::mouseMove(window_, QPoint(window_->width() - 2, window_->height() - 2));
  pressShown("viewSwitch");
  EXPECT_TRUE(face->property("graphView").toBool());
  // X01's thirteen cards, every one opened by the expand-all button.
  QQuickItem* charts = waitShown("x01Charts");
  ASSERT_NE(charts, nullptr);
  const auto cardsExpanded = [&] {
    QVariantList open;
    for (int i = 0; i < 13; ++i) {
      QVariant card;
      QMetaObject::invokeMethod(charts, "cardAt", Q_RETURN_ARG(QVariant, card), Q_ARG(QVariant, i));
      QObject* item = card.value<QObject*>();
      open << (item ? item->property("expanded") : QVariant());
    }
    return open;
  };
  EXPECT_EQ(charts->property("cards").value<QObject*>()->property("count").toInt(), 13);
  EXPECT_EQ(cardsExpanded(), QVariantList(13, false));
  pressShown("expandAllButton");
  EXPECT_TRUE(face->property("allSectionsExpanded").toBool());
  EXPECT_EQ(cardsExpanded(), QVariantList(13, true));
  EXPECT_NE(shown("chartCard-0-gamesPlayed"), nullptr);
  // Anna's games-played line has a point a day she played; last year's range has none.
  const auto annaGamesDays = [&] {
    QVariant card;
    QMetaObject::invokeMethod(charts, "cardAt", Q_RETURN_ARG(QVariant, card), Q_ARG(QVariant, 0));
    const QVariantMap figures = card.value<QObject*>()->property("figures").toMap();
    return figures.value("lines").toList().value(0).toMap().value("points").toList().size();
  };
  EXPECT_EQ(annaGamesDays(), thisMonth501);
  QMetaObject::invokeMethod(face, "chooseRange", Q_ARG(int, 5));
  EXPECT_EQ(annaGamesDays(), 0);
  QMetaObject::invokeMethod(face, "chooseRange", Q_ARG(int, 1));
  if (!qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR").isEmpty()) {
    const int themeMode = settings()->property("themeMode").toInt();
    for (const auto& [mode, name] :
         {std::pair{1, "agg-stats-charts-light.png"}, std::pair{2, "agg-stats-charts-dark.png"}}) {
      QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, mode));
      testing::processEventsFor(1500);  // the cards' lines grow in when they open
      screenshot(name, 900);
    }
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, themeMode));
  }
  pressShown("viewSwitch");
  EXPECT_FALSE(face->property("allSectionsExpanded").toBool());

  // The custom range: the picker opens on the page's range; cancelling keeps it.
  QQuickItem* bar = waitShown("dateRangeBar");
  ASSERT_NE(bar, nullptr);
  QMetaObject::invokeMethod(bar, "activated", Q_ARG(int, 6));
  ASSERT_NE(waitShown("dateRangePicker"), nullptr);
  screenshot("date-range-picker.png", 900);
  pressShown("pickerCancel");
  EXPECT_EQ(face->property("dateRangeType").toInt(), 1);

  // Cricket: three players, charts open for all four sections.
  bool back = false;
  QMetaObject::invokeMethod(router(), "pop", Q_RETURN_ARG(bool, back));
  ASSERT_NE(waitShown("aggStatsChooser"), nullptr);
  QQuickItem* cricketTab = itemsNamed(shown("gameSideTabs"), "tab:1").value(0);
  ASSERT_NE(cricketTab, nullptr);
  QMetaObject::invokeMethod(cricketTab, "clicked");
  EXPECT_EQ(chooser()->property("gameIndex").toInt(), 1);
  for (const auto& c : cricketers) select(QString::fromStdString(c->name));
  pressShown("compareButton");
  ASSERT_TRUE(
      testing::waitUntil([&] { return page() && page()->property("gameType").toString() == "cricket"; }));
  EXPECT_EQ(figure(QString::fromStdString(cricketers[0]->name), "gamesPlayed"),
            QString::number(thisMonthCricket));
  pressShown("viewSwitch");
  pressShown("expandAllButton");
  ASSERT_NE(waitShown("chart:3-matchesWon"), nullptr);
  if (!qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR").isEmpty())
    testing::processEventsFor(1500);  // lines grow in
  screenshot("agg-stats-cricket-charts.png", 900);
  // Another range redraws the open sections without closing them.
  QMetaObject::invokeMethod(page(), "chooseRange", Q_ARG(int, 2));
  testing::processEventsFor(100);
  EXPECT_NE(shown("chart:3-matchesWon"), nullptr);

  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A participant selected before a search that hides it is compared with the ones selected after.
TEST_F(AggStatsWindowTest, CompareShowsEverySelectedParticipantAlsoTheOnesASearchHides) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  std::vector<CricketPlayer> pair;
  for (const char* prefix : {"Anna ", "Bob "}) {
    const CricketGame cast =
        testing::makeCricketGame({.kinds = {testing::CricketKind::player}, .namePrefix = prefix});
    pair.push_back(*cast->participants.begin()->second.player());
  }
  l.get<CricketPlayerAggStatsRepository>()
      ->saveGameStatistics(pair, testing::makeCricketGame({}), user)
      .waitForFinished();

  ASSERT_NO_FATAL_FAILURE(openNewChooser());
  chooser()->setProperty("gameIndex", 1);
  QAbstractItemModel* list = currentTable();
  select("Anna 0");
  QMetaObject::invokeMethod(waitShown("aggStatsChooser"), "searchCurrent", Q_ARG(QVariant, QString("b")));
  ASSERT_TRUE(testing::waitUntil([&] { return list->rowCount() == 1 && rowOf(list, "Anna 0") < 0; }));
  select("Bob 0");
  EXPECT_EQ(list->property("selectedCount").toInt(), 2);

  pressShown("compareButton");
  ASSERT_TRUE(
      testing::waitUntil([&] { return page() && page()->property("gameType").toString() == "cricket"; }));
  QStringList titles;
  for (const QVariant& panel : page()->property("panels").toList())
    titles << panel.toMap().value("title").toString();
  EXPECT_EQ(titles, QStringList({"Anna 0", "Bob 0"}));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// Two players over one day of finished and unfinished games: an unfinished game holds no darts per leg
// and no checkout, one left before its first visit no visit figure either. The panels' visit and darts
// per leg rows keep their averages between their minimums and maximums: Anna's two won legs of 11 and 12
// darts average 11.5, not their sum over all ten games. With QUORVEL_SCREENSHOT_DIR set it writes the panels.
TEST_F(AggStatsWindowTest, UnfinishedGamesKeepEveryAverageBetweenItsMinimumAndMaximum) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  const X01Game cast = testing::makeX01Game({.kinds = {testing::X01Kind::player, testing::X01Kind::player}});
  std::vector<X01Player> pair;
  for (const auto& [uid, p] : cast->participants) pair.push_back(*p.player());
  const auto same = [](double v) { return MinAvgMax({.min = v, .avg = v, .max = v}); };
  const auto finished = [&](double dartsPerLeg, double checkout, std::int64_t won) {
    return X01Statistics({.legsWon = 1,
                          .matchesWon = won,
                          .roundScore = MinAvgMax({.min = 26.0, .avg = 60.5, .max = 140.0}),
                          .first9dartsAvg = 62.0,
                          .dartsPerLeg = same(dartsPerLeg),
                          .checkout = same(checkout),
                          .hitAttempts = HitAttempts({.hit = 1, .attempts = 3})});
  };
  const auto unfinished = [](bool visited) {
    return X01Statistics(
        {.roundScore = visited ? MinAvgMax({.min = 5.0, .avg = 41.0, .max = 100.0}) : MinAvgMax(),
         .hitAttempts = HitAttempts({.hit = 0, .attempts = visited ? 2 : 0})});
  };
  // The same player in every game: the uid keeps their rows together, the name is what the page shows.
  const auto played = [&](std::size_t who, const X01Statistics& stats) {
    return X01Player({.name = std::string(who == 0 ? "Anna" : "Ben"),
                      .uid = pair[who]->uid,
                      .color = pair[who]->color,
                      .gameScore = pair[who]->gameScore,
                      .gameStatistics = X01GameStatistics({.matchStats = stats})});
  };
  const auto x01Stats = l.get<X01PlayerAggStatsRepository>();
  for (int game = 0; game < 10; ++game) {
    const X01Statistics annas = game == 0   ? finished(11, 40, 1)
                                : game == 1 ? finished(12, 60, 1)
                                            : unfinished(game != 9);
    const X01Statistics bens = game == 2 ? finished(42, 32, 0) : unfinished(game != 9);
    const X01Game stored =
        testing::makeX01Game({.status = game < 3 ? GameStatus::finished : GameStatus::onGoing,
                              .dateMs = daysAgoAtNoon(0).millisecondsSinceEpoch()});
    x01Stats->saveGameStatistics({played(0, annas), played(1, bens)}, stored, user).waitForFinished();
  }

  go("/participants-agg-stats");
  ASSERT_NE(waitShown("aggStatsChooser"), nullptr);
  chooser()->setProperty("gameIndex", 0);
  select("Anna");
  select("Ben");
  pressShown("compareButton");
  ASSERT_NE(waitShown("aggStatsPage"), nullptr);
  ASSERT_NE(waitShown("x01Panels"), nullptr);
  // "min / <b>avg</b> / max" as drawn.
  const auto triple = [](QString text) {
    text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    std::vector<double> values;
    for (const QString& part : text.split(QStringLiteral(" / "))) values.push_back(part.toDouble());
    return values;
  };
  for (const char* labelKey : {"roundScore", "dartsPerLeg"}) {
    for (const QString name : {"Anna", "Ben"}) {
      SCOPED_TRACE((name + " " + labelKey).toStdString());
      const QString shown = shownFigure(name, labelKey, " (min/avg/max)");
      const std::vector<double> values = triple(shown);
      ASSERT_EQ(values.size(), 3u) << shown.toStdString();
      EXPECT_LE(values[0], values[1]) << shown.toStdString();
      EXPECT_LE(values[1], values[2]) << shown.toStdString();
    }
  }
  EXPECT_EQ(triple(shownFigure("Anna", "dartsPerLeg", " (min/avg/max)")),
            (std::vector<double>{11, 11.5, 12}));
  EXPECT_EQ(triple(shownFigure("Ben", "dartsPerLeg", " (min/avg/max)")), (std::vector<double>{42, 42, 42}));
  EXPECT_EQ(shownFigure("Anna", "gamesPlayed"), "10");
  QTest::mouseMove(window_, QPoint(window_->width() - 2, window_->height() - 2));  // no row's tooltip
  screenshot("agg-stats-unfinished-games.png", 1500);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// A damaged X01 statistics row and a damaged Around-the-clock game: each table lists the rest and
// says that one game could not be read; a table without damage says nothing.
TEST_F(AggStatsWindowTest, ADamagedRowIsLeftOutAndTheTableSaysSo) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  auto store = l.get<DatabaseHolderContract>()->store();

  const X01Game cast = testing::makeX01Game(
      {.kinds = {testing::X01Kind::player, testing::X01Kind::player}, .namePrefix = "Damaged "});
  std::vector<X01Player> players;
  for (const auto& [uid, p] : cast->participants) players.push_back(*p.player());
  for (int ago = 0; ago < 3; ++ago) {
    const X01Game game = testing::makeX01Game({.dateMs = daysAgoAtNoon(ago).millisecondsSinceEpoch()});
    l.get<X01PlayerAggStatsRepository>()->saveGameStatistics(players, game, user).waitForFinished();
  }
  auto& rows = store->box<X01PlayerAggStatsModel>();
  const auto firstPlayersRows =
      rows.query(X01PlayerAggStatsModelQuery::name().equals(players[0]->name)).build().findIds();
  ASSERT_EQ(firstPlayersRows.size(), 3u);
  testing::damageStoredRow(*store, rows.entityId(), firstPlayersRows[1]);
  auto atc = l.get<AtcGamesRepository>();
  atc->save(testing::playedAtcGame(GameStatus::finished, 500), user).result();
  const std::int64_t damagedGame =
      atc->save(testing::playedAtcGame(GameStatus::finished, 300), user).result();
  testing::damageStoredRow(*store, store->box<AtcGameModel>().entityId(), damagedGame);

  // Loaded after the damage.
  ASSERT_NO_FATAL_FAILURE(openNewChooser());
  struct Case {
    int gameIndex;
    int unreadable;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
    chooser()->setProperty("gameIndex", c.gameIndex);
    EXPECT_EQ(chooser()->property("currentIndex").toInt(), c.gameIndex * 2) << "players come first";
    QQuickItem* table = waitShown("aggStatsTable:" + QString::number(c.gameIndex * 2));
    ASSERT_NE(table, nullptr) << c.gameIndex;
    QAbstractItemModel* list = currentTable();
    ASSERT_TRUE(testing::waitUntil([&] { return !list->property("isLoading").toBool(); })) << c.gameIndex;
    EXPECT_EQ(list->property("unreadableCount").toInt(), c.unreadable) << c.gameIndex;
    QQuickItem* note = itemsNamed(table, "unreadableNote").value(0);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isVisible(), c.unreadable > 0) << c.gameIndex;
    if (c.unreadable == 0) continue;
    EXPECT_EQ(note->property("text").toString(), "1 game could not be read");
    EXPECT_GE(list->rowCount(), 1);
    if (c.gameIndex == 0) {
      for (const auto& player : players) EXPECT_GE(rowOf(list, QString::fromStdString(player->name)), 0);
      screenshot("agg-stats-unreadable.png", 900);
    }
  }
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// Eight players whose names begin with A to H, their first statistics rows in another order, among
// 1,100 more over 2,000 X01 games: the players' table opens in name order (letter case ignored), a
// click on the Name header turns it, and the page LOAD MORE brings goes on where the first one ended.
TEST_F(AggStatsWindowTest, ThePlayersReadInNameOrderBothWaysAndPageOnInIt) {
  ServiceLocator& l = serviceLocator();
  const User user = l.get<UserRepository>()->getOrCreate(User({.name = "default_user"})).result();
  const std::vector<std::string> lettered = {"Ada",  "bruno", "Greta", "fiona",
                                             "Dora", "Emil",  "carl",  "Hugo"};
  testing::writeLongHistory(*l.get<DatabaseHolderContract>()->store(), user,
                            {.firsts = lettered, .seconds = testing::numberedNames("Quinn ", 1100)});

  ASSERT_NO_FATAL_FAILURE(openNewChooser());
  chooser()->setProperty("gameIndex", 0);
  chooser()->setProperty("kindIndex", 0);
  QAbstractItemModel* players = currentTable();
  // A damaged row that an earlier test left makes every page read the user's rows one at a time.
  const auto loaded = [&](int rows) {
    return testing::waitUntil(
        [&] { return players->rowCount() == rows && !players->property("isLoading").toBool(); }, 30000);
  };
  ASSERT_TRUE(loaded(1000));
  const int total = players->property("totalCount").toInt();
  ASSERT_GE(total, 1108);
  QQuickItem* table = waitShown("aggStatsTable:0");
  ASSERT_NE(table, nullptr);
  QQuickItem* list = itemsNamed(table, "tableRows").value(0);
  ASSERT_NE(list, nullptr);
  const auto names = [&] {
    QStringList out;
    const int role = players->roleNames().key("name");
    for (int row = 0; row < players->rowCount(); ++row) out << players->index(row, 0).data(role).toString();
    return out;
  };
  // The names of the rows the view draws, top to bottom.
  const auto drawn = [&] {
    std::vector<std::pair<qreal, QString>> rows;
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : content->childItems()) {
      const QString name = row->objectName();
      if (row->isVisible() && name.startsWith("aggStatsRow:")) rows.emplace_back(row->y(), name.mid(12));
    }
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const auto& [y, name] : rows) out << name;
    return out;
  };
  const auto inOrder = [](const QStringList& shown, bool ascending) {
    for (int i = 1; i < shown.size(); ++i) {
      const int order = QString::compare(shown[i - 1], shown[i], Qt::CaseInsensitive);
      if (ascending ? order > 0 : order < 0) return shown[i - 1] + " before " + shown[i];
    }
    return QString();
  };
  const auto letteredAsShown = [&] {
    QStringList out;
    for (const QString& name : names()) {
      if (std::find(lettered.begin(), lettered.end(), name.toStdString()) != lettered.end()) out << name;
    }
    return out;
  };
  // Whether the rows the view draws follow one another as the list holds them: a row made a moment ago
  // stands at the top of the view until the view places it.
  const auto drawnInPlace = [&] {
    const QStringList shown = drawn();
    const QStringList listed = names();
    const qsizetype first = listed.indexOf(shown.value(0));
    return shown.size() >= 5 && first >= 0 && listed.mid(first, shown.size()) == shown;
  };
  const QStringList ascending = {"Ada", "bruno", "carl", "Dora", "Emil", "fiona", "Greta", "Hugo"};
  // A left click in the middle of the item, sent to the window as the mouse sends it.
  const auto click = [](QQuickItem* item) {
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(window_, at);
    QTest::mouseClick(window_, Qt::LeftButton, {}, at);
  };

  EXPECT_EQ(players->property("sortColumn").toString(), "name");
  EXPECT_TRUE(players->property("sortAscending").toBool());
  EXPECT_EQ(inOrder(names(), true), "");
  EXPECT_EQ(letteredAsShown(), ascending);
  const QStringList top = drawn();
  ASSERT_GE(top.size(), 5);
  EXPECT_EQ(top, names().mid(0, int(top.size())));

  QQuickItem* header = itemsNamed(table, "header:name").value(0);
  ASSERT_NE(header, nullptr);
  click(header);
  ASSERT_TRUE(testing::waitUntil([&] { return !players->property("sortAscending").toBool(); }));
  ASSERT_TRUE(loaded(1000));
  EXPECT_EQ(names().front(), "Quinn 1099");
  EXPECT_EQ(inOrder(names(), false), "");
  ASSERT_TRUE(testing::waitUntil(drawnInPlace)) << drawn().join(", ").toStdString();
  EXPECT_EQ(drawn().value(0), "Quinn 1099") << "the view shows the turned list from its top";

  // The second page ends the list in the same order, nobody twice, the first page's rows kept.
  const QStringList firstPage = names();
  QMetaObject::invokeMethod(list, "positionViewAtEnd");
  QQuickItem* more = itemsNamed(table, "loadMoreButton").value(0);
  ASSERT_NE(more, nullptr);
  // Pressed where the view draws it, below the list's last row.
  ASSERT_TRUE(testing::waitUntil([&] {
    return list->property("atYEnd").toBool() && more->isVisible() && drawnInPlace() &&
           drawn().constLast() == names().constLast();
  }));
  click(more);
  ASSERT_TRUE(loaded(total));
  const QStringList all = names();
  EXPECT_EQ(all.mid(0, 1000), firstPage);
  EXPECT_EQ(inOrder(all, false), "");
  std::set<QString> identities;
  for (int row = 0; row < players->rowCount(); ++row)
    identities.insert(players->index(row, 0).data(players->roleNames().key("identity")).toString());
  EXPECT_EQ(identities.size(), std::size_t(total));
  QStringList descending = ascending;
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(letteredAsShown(), descending);
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

}  // namespace
}  // namespace qv
