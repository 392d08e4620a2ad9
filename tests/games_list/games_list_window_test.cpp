/*
 * Drives the games list through its real window, by clicks, keys and property changes, and checks
 * the outcome in three places: the table model behind each tab, the repositories, and the drawn
 * pixels. The tests share one app and one store, which `seed` fills once for the suite, and a game
 * saved or deleted in one test stays so for the next. The paging test counts the full seeded set,
 * so it needs a store in which nothing has been added or removed. Loading, saving and drawing
 * finish later than the call that starts them, so most checks wait for a condition rather than
 * read at once.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "repositories/atc/atc_games_repository.h"
#include "repositories/cricket/cricket_games_repository.h"
#include "repositories/x01/x01_game_writer.h"
#include "session/database_holder.h"
#include "store/schema/query_properties.h"
#include "tests/games_list/games_list_window_fixture.h"
#include "tests/support/atc_game_builder.h"
#include "tests/support/cricket_game_builder.h"
#include "tests/support/damaged_row.h"
#include "tests/support/scoped_system_locale.h"
#include "tests/support/x01_game_builder.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// One long walk in which the steps build on each other: the search must be emptied before the sort
// is checked, and the sort must be back to newest first before rows 0 and 1 are deleted and a
// newer game is expected on top.
TEST_F(GamesListWindowTest, PagesSearchesSortsAndDeletesTheUsersGames) {
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  go("/games");
  ASSERT_NE(face(), nullptr);
  // The first page holds 1,000 rows while the total already counts all 1,150, so the model knows
  // that 150 more can be loaded.
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, kMine); }));
  EXPECT_TRUE(x01()->hasMore());
  // Kept as text to recognise the newest-first order again after the sort has been turned twice.
  const QString newest = cell(0, "date");
  screenshot("games-list-light.png");
  // In portrait the date keeps within its own column.
  window_->resize(700, 1000);
  // The layout takes the new width only as events are processed; geometry read straight after the
  // resize could still be that of the wide window.
  testing::processEventsFor(100);
  const QQuickItem* date = waitShown("dateText");
  ASSERT_NE(date, nullptr);
  // `contentWidth` is the width of the text itself, which can exceed the item's own width, so the
  // sum finds a date that runs out of its cell. Half a pixel is allowed for fractional positions.
  EXPECT_LE(date->x() + date->property("contentWidth").toReal(), date->parentItem()->width() + 0.5);
  // The column titles shrink to their narrower columns instead of being cut.
  int titles = 0;
  // The search covers the whole window, so titles that are not visible are passed over.
  for (const QQuickItem* title : itemsNamed(rootItem(), "headerTitle")) {
    if (!title->isVisible()) continue;
    ++titles;
    EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
  }
  // Without this count the loop would also pass when it found no visible title at all.
  EXPECT_EQ(titles, 7);
  screenshot("games-list-portrait.png");
  window_->resize(1280, 800);

  // The second page is a short one: 1,000 + 150 = 1,150 rows, after which nothing more is left to
  // load.
  pressShown("loadMoreButton");
  ASSERT_TRUE(testing::waitUntil([] { return holds(kMine, kMine); }));
  EXPECT_FALSE(x01()->hasMore());

  // Typed in lower case though the names begin with "Anna", so the search must ignore case. Of the
  // 1,150 games 50 have "Bea" players, which leaves 1,100: more than one page, so paging is tried
  // under a search too.
  type("anna");
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, 1100); }))
      << "a search reloads from the first page: " << x01()->rowCount() << " of " << x01()->totalCount()
      << ", field " << waitShown("gamesSearchField")->property("text").toString().toStdString();
  EXPECT_TRUE(x01()->hasMore()) << "load-more keeps working under a search";
  pressShown("loadMoreButton");
  ASSERT_TRUE(testing::waitUntil([] { return holds(1100, 1100); }));

  // `type` adds to what the field holds; without clearing, the search would be for "annaBea".
  clearSearch();
  type("Bea");
  ASSERT_TRUE(testing::waitUntil([] { return holds(50, 50); }));
  const auto participants = x01()->rows()[0].cells.value("participants").toList();
  EXPECT_TRUE(participants.first().toMap().value("name").toString().startsWith("Bea"));
  screenshot("games-list-search.png");
  clearSearch();
  ASSERT_TRUE(testing::waitUntil([] { return holds(1000, kMine); })) << "an empty search lists every game";

  pressShown("header:date");
  // The flag and the row count alone would also fit 1,000 rows still in the old order, so the next
  // wait looks at the first row's date, which must be that of the oldest seeded game.
  ASSERT_TRUE(testing::waitUntil([] { return x01()->sortAscending() && x01()->rowCount() == 1000; }));
  ASSERT_TRUE(testing::waitUntil([] {
    return x01()->rows().front().cells.value("date").toDateTime().toMSecsSinceEpoch() == kFirstDateMs;
  }));
  pressShown("header:date");
  // Back to newest first, which the deletion and the insertion below rely on.
  ASSERT_TRUE(testing::waitUntil([&] { return !x01()->sortAscending() && cell(0, "date") == newest; }));

  // Two selected games are deleted from the store and the list.
  const std::set<qint64> chosen = {x01()->rows()[0].cells.value("id").toLongLong(),
                                   x01()->rows()[1].cells.value("id").toLongLong()};
  // The ids are read before the deletion, because the row numbers refer to other games once the
  // list has closed up.
  x01()->toggleSelected(0);
  x01()->toggleSelected(1);
  pressShown("deleteButton");
  pressShown("confirmButton");
  ASSERT_TRUE(testing::waitUntil([] { return x01()->totalCount() == kMine - 2; }));
  EXPECT_EQ(x01()->selectedCount(), 0);
  // Each game must be gone from both sides: the repository finds nothing under its id, and no
  // loaded row carries it.
  for (const qint64 id : chosen) {
    EXPECT_FALSE(games()->findById(id).result());
    EXPECT_EQ(rowWhere([&](int row) {
                return x01()->rows()[std::size_t(row)].cells.value("id").toLongLong() == id;
              }),
              -1);
  }
  EXPECT_EQ(games()->count(CountQuery{}, appUser()).result(), kMine - 2);

  // A game saved meanwhile enters at the top of the newest-first list.
  const X01Game fresh = testing::makeX01Game({.dateMs = kFirstDateMs + 2000 * kMinute, .namePrefix = "Cleo"});
  // `fresh` keeps the id it was built with, so the event is given a copy carrying the id the store
  // assigned. The test publishes the event itself, after the save has finished, so the game can be
  // found when the list hears of it.
  const std::int64_t freshId = games()->save(fresh, appUser()).result();
  serviceLocator().get<AppEventBusContract>()->publishGameSaved(
      std::make_shared<const X01Game>(fresh.copyWith({.id = freshId})));
  ASSERT_TRUE(testing::waitUntil([] { return x01()->totalCount() == kMine - 1; }));
  // At 2,000 minutes after the first date the game is newer than the last seeded one of this user,
  // at 1,149 minutes. It is recognised by its uid, which does not depend on the stored id.
  EXPECT_EQ(x01()->rows().front().identity, QString::fromStdString(fresh->uid));

  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 2));
  screenshot("games-list-dark.png");
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

// Each shown row writes its game's date and time as the app's language does, day first in English,
// year first in Japanese, whatever the system's locale.
TEST_F(GamesListWindowTest, DatesReadAsTheAppsLanguageWritesThem) {
  // Held in a named variable so that it lasts to the end of the test. A date written in the
  // system's locale would then show, for instance, "Mai" where English has "May".
  const testing::ScopedSystemLocale german(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* language;
    // The expected texts are built here from the row's own date. Five past nine in the morning,
    // for example, is "09:05" in English but "9:05" in Japanese.
    std::function<QString(const QDateTime&)> date, time;
  } cases[] = {
      {"en", [](const QDateTime& at) { return QLocale(QLocale::English).toString(at, "d MMM yyyy"); },
       [](const QDateTime& at) { return at.toString("HH:mm"); }},
      {"ja",
       [](const QDateTime& at) {
         // The numbers go in without padding, so March is 3 and not 03.
         return QStringLiteral("%1年%2月%3日")
             .arg(at.date().year())
             .arg(at.date().month())
             .arg(at.date().day());
       },
       [](const QDateTime& at) { return at.toString("H:mm"); }},
  };
  go("/games");
  ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() > 0; }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    // The shown rows' dates and times that do not read so; a row the list is still making counts
    // once it is made.
    int rows = 0;
    // Both the list and the count start afresh on each try, so only the last look at the window
    // decides.
    const auto misread = [&] {
      QStringList wrong;
      rows = 0;
      for (QQuickItem* date : itemsNamed(rootItem(), "dateText")) {
        if (!date->isVisible()) continue;
        // The date text does not hold the moment it shows. The walk goes up through its parents to
        // the first item with a `date` property, since `property` gives an invalid value where
        // there is none.
        QQuickItem* row = date;
        while (row != nullptr && !row->property("date").isValid()) row = row->parentItem();
        const QQuickItem* time = row ? itemsNamed(row, "timeText").value(0) : nullptr;
        // Counted as wrong rather than skipped, so the wait goes on until the row is complete.
        if (time == nullptr) {
          wrong << QStringLiteral("a date without its row's time");
          continue;
        }
        const QDateTime at = row->property("date").toDateTime().toLocalTime();
        for (const auto& [shown, expected] : {std::pair{date->property("text").toString(), c.date(at)},
                                              std::pair{time->property("text").toString(), c.time(at)}}) {
          if (shown != expected) wrong << QStringLiteral("\"%1\" for \"%2\"").arg(shown, expected);
        }
        ++rows;
      }
      return wrong;
    };
    // At least four rows must have been compared; an empty list has nothing misread and would
    // otherwise pass.
    EXPECT_TRUE(testing::waitUntil([&] { return misread().isEmpty() && rows > 3; }))
        << rows << " rows; " << misread().join(", ").toStdString();
    if (std::string_view(c.language) == "ja") screenshot("games-list-ja.png");
  }
}

// In Arabic the list mirrors and each winner's Latin name is drawn beside its avatar, left of it as the
// page reads, as in English right of it.
TEST_F(GamesListWindowTest, AWinnersNameSitsBesideItsAvatarInEitherDirection) {
  // English runs first, then Arabic, through the same steps; only the expected side changes.
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    go("/games");
    ASSERT_NE(face(), nullptr);
    ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() > 0; }));
    testing::StartSideReading reading;
    EXPECT_TRUE(testing::waitUntil([&] {
      const QQuickItem* rows = waitShown("tableRows");
      const QRectF shownPart = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height()));
      QList<QQuickItem*> names;
      for (QQuickItem* name : itemsNamed(rootItem(), "winnerName")) {
        const QRectF at = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        // An item can be visible to Qt and still lie outside the list's view. Only names wholly
        // inside it are read, as the picture shows nothing or just a part of the others.
        if (name->isVisible() && !name->property("text").toString().isEmpty() && shownPart.contains(at))
          names << name;
      }
      // Names and picture are taken anew on each try, and the last reading is kept outside the
      // lambda for the failure message.
      reading = testing::readBesideAvatars(window_->grabWindow(), names, mirrored);
      return !names.isEmpty() && reading.off.isEmpty();
    })) << reading.texts.join(", ").toStdString()
        << ": " << reading.off.join("; ").toStdString();
    if (mirrored) screenshot("games-list-ar.png");
  }
}

// Each row's time is drawn under its date, on the side the date starts on: in Arabic the right of
// the cell, not the column's left edge beside the status chip.
TEST_F(GamesListWindowTest, ATimeSitsUnderItsDateInEitherDirection) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    go("/games");
    ASSERT_NE(face(), nullptr);
    ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() > 0; }));
    QStringList off;
    int rows = 0;
    EXPECT_TRUE(testing::waitUntil([&] {
      const QQuickItem* list = waitShown("tableRows");
      const QRectF shownPart = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
      // One picture serves all rows of a try, so a date and its time are measured in the same
      // frame.
      const QImage drawn = window_->grabWindow();
      off.clear();
      rows = 0;
      for (QQuickItem* date : itemsNamed(rootItem(), "dateText")) {
        QQuickItem* time = itemsNamed(date->parentItem(), "timeText").value(0);
        if (!date->isVisible() || time == nullptr ||
            !shownPart.contains(time->mapRectToScene(QRectF(0, 0, time->width(), time->height()))))
          continue;
        // The drawn text is measured and not the items' boxes: a box may be as wide as the column
        // while its text stands at the wrong end.
        const testing::InkColumns dateInk = testing::inkColumns(drawn, date);
        const testing::InkColumns timeInk = testing::inkColumns(drawn, time);
        // The distance from the date's starting edge to the time's, positive when the time starts
        // further along in reading direction. In English, ink from 100 and 102 gives 2, which
        // passes; in Arabic, right edges at 400 and 300 give 100, which is reported.
        const int apart = mirrored ? dateInk.right - timeInk.right : timeInk.left - dateInk.left;
        // Up to 3 px are allowed, since the first glyphs of the two texts do not fill their space
        // alike. A text with no ink yet counts as off, so the wait continues until it is drawn.
        if (dateInk.empty() || timeInk.empty() || std::abs(apart) > 3)
          off << QStringLiteral("%1 %2 px from its date").arg(time->property("text").toString()).arg(apart);
        ++rows;
      }
      return rows > 3 && off.isEmpty();
    })) << rows
        << " rows: " << off.join("; ").toStdString();
  }
}

// The search fields are filled boxes: a typed word starts clear of the box's start edge in either
// direction of reading, as the drop-downs' texts do, not on the edge itself.
TEST_F(GamesListWindowTest, ASearchStartsClearOfItsFieldsEdge) {
  const struct {
    const char* route;
    const char* field;
  } cases[] = {{"/games", "gamesSearchField"}, {"/participants", "searchField"}};
  for (const bool mirrored : {false, true}) {
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mirrored ? "ar " : "en ") + c.route);
      go(QString::fromLatin1(c.route));
      QQuickItem* field = waitShown(QString::fromLatin1(c.field));
      ASSERT_NE(field, nullptr);
      // Set directly, without key presses, because only the place where the word is drawn matters
      // here.
      field->setProperty("text", QStringLiteral("Bea"));
      const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
      int fromStart = -1;
      EXPECT_TRUE(testing::waitUntil([&] {
        const testing::InkColumns ink = testing::inkColumns(window_->grabWindow(), field);
        // `right()` of a QRectF is one past the last pixel column, hence the 1 taken off. A box
        // from 100 to 400 with ink ending at 390 gives 400 - 1 - 390 = 9 in Arabic; ink starting
        // at 110 gives 10 in English. Both reach the 8 px asked for, while a field with no ink
        // gives -1 and is tried again.
        fromStart = ink.empty() ? -1
                    : mirrored  ? int(box.right()) - 1 - ink.right
                                : ink.left - int(box.left());
        return fromStart >= 8;
      })) << "the text drawn "
          << fromStart << " px from the field's start edge";
      field->setProperty("text", QString());
    }
  }
}

// For each type of game, the participants handed to the statistics route are compared with those
// of the stored game, read by the id of the row whose button was pressed.
TEST_F(GamesListWindowTest, OpensTheStatisticsOfAStoredGameWithItsParticipants) {
  // Works for the participants of all three types and keeps their order, so the comparisons below
  // also fail when the same participants come in another order.
  const auto uidsOf = [](const auto& participants) {
    std::vector<std::string> uids;
    for (const auto& p : participants) uids.push_back(p.uid());
    return uids;
  };
  // The first row's game id and the extra its button opened the route with. The list's face goes
  // with its page, so the id is read before the button leaves the list.
  const auto openStats = [&](int tab, const char* button,
                             const QString& route) -> std::pair<qint64, QVariant> {
    // The call before may have ended on a statistics page; going through the start page leaves it
    // before the list is opened again.
    go("/");
    go("/games");
    showTab(tab);
    // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot stand in a lambda
    // that returns one.
    EXPECT_TRUE(testing::waitUntil([&] { return table(tab)->rowCount() > 0 && !table(tab)->isLoading(); }));
    const qint64 id = table(tab)->rows()[0].cells.value("id").toLongLong();
    pressButton(rowButton(0, button, tab));
    EXPECT_TRUE(testing::waitUntil([&] { return router()->currentName() == route; })) << route.toStdString();
    return {id, router()->entries().back().extra};
  };

  const auto [x01Id, x01Extra] = openStats(0, "statsButton", "MatchStats");
  const X01Game x01Game = *games()->findById(x01Id).result();
  // `value` gives an empty vector when the extra holds another type, so a route opened with the
  // wrong type of participants fails here as well.
  EXPECT_EQ(uidsOf(x01Extra.value<std::vector<IX01Participant>>()), x01Game->participants.keys());

  auto cricket = serviceLocator().get<CricketGamesRepository>();
  const auto [cricketId, cricketExtra] = openStats(1, "statsButton", "CricketMatchStats");
  const CricketGame cricketGame = *cricket->findById(cricketId).result();
  EXPECT_EQ(uidsOf(cricketExtra.value<std::vector<ICricketParticipant>>()), cricketGame->participants.keys());
  EXPECT_NE(waitShown("cricketMatchStatsScreen"), nullptr);

  auto atc = serviceLocator().get<AtcGamesRepository>();
  const auto [atcId, atcExtra] = openStats(2, "statsButton", "AtcMatchStats");
  const AtcGame atcGame = *atc->findById(atcId).result();
  EXPECT_EQ(uidsOf(atcExtra.value<std::vector<IAtcParticipant>>()), atcGame->participants.keys());
  EXPECT_NE(waitShown("atcMatchStatsScreen"), nullptr);

  // Row 0 is the same game as in the Cricket step above, so `cricketGame` can still be used. Its
  // team comes first because the seeded shape names the team before the player.
  const QVariant teamExtra = openStats(1, "teamStatsButton", "CricketTeam").second;
  const auto* team = cricketGame->participants.front().second.team();
  ASSERT_NE(team, nullptr);
  std::vector<std::string> members;
  for (const auto& player : (*team)->players) members.push_back(player->uid);
  EXPECT_EQ(uidsOf(teamExtra.value<std::vector<ICricketParticipant>>()), members);
  go("/");
}

// A damaged game in the middle of a tab's games: the others are listed and the tab says that one
// game could not be read.
TEST_F(GamesListWindowTest, ADamagedGameIsLeftOutAndTheTabSaysSo) {
  go("/");
  go("/games");
  showTab(1);
  PagedTableModel* cricket = table(1);
  // Three games are stored and one cannot be read, so two rows are the full list.
  ASSERT_TRUE(testing::waitUntil([&] { return cricket->rowCount() == 2 && !cricket->isLoading(); }));
  EXPECT_EQ(cricket->unreadableCount(), 1);
  EXPECT_EQ(cricket->totalCount(), 3);
  // 2 rows and 1 unreadable game make up the total of 3; if the unreadable one were not counted,
  // the tab would go on offering a page that never fills.
  EXPECT_FALSE(cricket->hasMore()) << "the unreadable game counts as read";
  QQuickItem* note = waitShown("unreadableNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->property("text").toString(), "1 game could not be read");
  // The count belongs to each table by itself: the damaged Cricket game must not show on the X01
  // tab.
  EXPECT_EQ(x01()->unreadableCount(), 0);
}

// A game whose own rows read but whose statistics row was lost: its row is marked damaged in place
// of its status, and opening it says it is damaged; a game that is gone still says to try again.
TEST_F(GamesListWindowTest, ADamagedGameIsMarkedAndOpeningItSaysItIsDamaged) {
  go("/");
  go("/games");
  ASSERT_TRUE(testing::waitUntil([] { return x01()->rowCount() == 1000 && !x01()->isLoading(); }));
  // The damaged game is the oldest one. Newest first it would stand beyond the first 1,000 rows
  // and not be loaded, while oldest first it is on the first page.
  pressShown("header:date");
  ASSERT_TRUE(testing::waitUntil(
      [] { return x01()->sortAscending() && x01()->rowCount() == 1000 && !x01()->isLoading(); }));
  const auto damagedAt = [](int row) {
    return x01()->rows()[std::size_t(row)].cells.value("damaged").toBool();
  };
  // The page shows first; the damaged games are marked once they have been read whole (the three
  // tabs' pages of 1,000 each, read fifty games at a time by the store's one worker).
  int damaged = -1;
  // The row found is kept by the assignment inside the condition; `rowWhere` gives -1 until a row
  // is marked.
  ASSERT_TRUE(testing::waitUntil([&] { return (damaged = rowWhere(damagedAt)) >= 0; }));
  EXPECT_EQ(x01()->rows()[std::size_t(damaged)].cells.value("id").toLongLong(), damagedX01Id_);
  EXPECT_EQ(rowWhere([&](int row) { return row != damaged && damagedAt(row); }), -1)
      << "only that game is damaged";
  EXPECT_EQ(x01()->unreadableCount(), 0) << "it is listed, not left out";
  // `rowButton` finds any item by name within a row, here a text, and scrolls the row into view
  // first.
  QQuickItem* chip = rowButton(damaged, "statusText");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->property("text").toString(), "Damaged");
  // The row after the oldest game is the one seeded with number 1, which is still going on, so the
  // mark is seen not to spill over to its neighbour.
  QQuickItem* neighbour = rowButton(damaged + 1, "statusText");
  ASSERT_NE(neighbour, nullptr);
  EXPECT_EQ(neighbour->property("text").toString(), "Ongoing") << "the next game, still going on, says so";
  screenshot("games-list-damaged.png");

  pressButton(rowButton(damaged, "actionButton"));
  expectToast("This game is damaged and cannot be opened.");
  EXPECT_EQ(router()->currentName(), "Games");

  // A game the list still shows but the store no longer holds.
  const X01Game fresh = testing::makeX01Game({.dateMs = kFirstDateMs - kMinute, .namePrefix = "Gone"});
  // Dated a minute before the oldest seeded game, so it comes first in the list, which is still
  // sorted oldest first.
  const std::int64_t freshId = games()->save(fresh, appUser()).result();
  serviceLocator().get<AppEventBusContract>()->publishGameSaved(
      std::make_shared<const X01Game>(fresh.copyWith({.id = freshId})));
  ASSERT_TRUE(
      testing::waitUntil([&] { return x01()->rows().front().cells.value("id").toLongLong() == freshId; }));
  // Deleted through the repository, with no event published here, and waited for, so that the
  // press below looks for a game that is already gone.
  games()->deleteByIds({freshId}).waitForFinished();
  pressButton(rowButton(0, "actionButton"));
  expectToast("Could not open the game. Please try again.");
  EXPECT_EQ(router()->currentName(), "Games");
  EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join("\n").toStdString();
}

}  // namespace

// Fills the store once for the whole suite. The tests rely on the exact counts, on the order of
// the dates and on which games are damaged, so a change here must be followed in their
// expectations.
void GamesListWindowTest::seed() {
  auto store = serviceLocator().get<DatabaseHolderContract>()->store();
  UserModel other({.uid = generateUid(), .name = "someone else"});
  // Put before `otherUser` is built, which takes over the id of the stored row.
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(other); });
  const User otherUser({.name = other.name, .id = other.id, .uid = other.uid});
  // All 1,200 games go into a single transaction, which spares a commit for each.
  store->runInTransaction(objectstore::TxMode::write, [&] {
    for (int i = 0; i < kMine + 50; ++i) {
      testing::X01GameShape shape{
          .setsPlayed = 1, .legsPerSet = 1, .visitsPerLeg = 2, .dateMs = kFirstDateMs + i * kMinute};
      // Among the user's games these are numbers 5, 28, 51 and so on to 1,132, which makes 50; the
      // next, 1,155, already belongs to the other user.
      shape.namePrefix = i % 23 == 5 ? "Bea" : "Anna";
      // Numbers 1, 51, 101 and so on. Number 0 is not among them, so the damaged game is followed
      // by one that is still going on.
      if (i % 50 == 1) shape.status = GameStatus::onGoing;
      const std::int64_t id = X01GameWriter::saveInTransaction(
          *store, {{}, testing::makeX01Game(shape), i < kMine ? appUser() : otherUser});
      // The oldest game, remembered for the test that looks for its mark.
      if (i == 0) damagedX01Id_ = id;
    }
  });
  // Lost as a recovery loses a row that a kept game still links.
  store->runInTransaction(objectstore::TxMode::write, [&] {
    // Only the statistics row is removed. The game and its player stay and still link to it, so
    // the game can be listed but not read whole.
    const std::int64_t stats =
        store->box<X01GameModel>().get(damagedX01Id_)->players[0].gameStatistics.targetId();
    store->box<X01PlayerGameStatsModel>().remove(stats);
  });
  auto cricket = serviceLocator().get<CricketGamesRepository>();
  std::vector<std::int64_t> cricketIds;
  for (const GameStatus status : {GameStatus::onGoing, GameStatus::finished, GameStatus::finished}) {
    // The number of games saved so far sets the date, so the three lie at 0, 1 and 2 minutes and
    // the finished one saved last is the newest.
    const testing::CricketGameShape shape{.kinds = {testing::CricketKind::team, testing::CricketKind::player},
                                          .status = status,
                                          .dateMs = kFirstDateMs + std::int64_t(cricketIds.size()) * kMinute};
    // `result` waits for the save, which keeps the ids in the order of the dates.
    cricketIds.push_back(cricket->save(testing::makeCricketGame(shape), appUser()).result());
  }
  // The middle game by date is spoilt, so that readable games stand on both sides of it.
  testing::writeUnreadableDate(*store, store->box<CricketGameModel>().entityId(), cricketIds[1],
                               CricketGameModelQuery::date().slot());
  auto atc = serviceLocator().get<AtcGamesRepository>();
  // Waiting for `result` here too means that the games are stored before the first test starts.
  atc->save(testing::playedAtcGame(GameStatus::onGoing, 20), appUser()).result();
  atc->save(testing::playedAtcGame(GameStatus::finished, 500), appUser()).result();
}

}  // namespace qv
