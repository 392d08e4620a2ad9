#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMap>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/routing/x01_match_leave.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/locator/service_locator.h"
#include "repositories/x01/x01_games_repository.h"
#include "screens/game/x01_match_face.h"
#include "screens/statistics/x01_match_stats_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::qmlProblems;

// The X01 match screen of the whole app in its window, over the app's controller and the store in
// the test's temporary home; played with keys and clicks as a user would.
class X01MatchWindowTest : public testing::MatchWindowFixture<X01GameController, X01MatchFace> {
 protected:
  // A match of the app's controller on its route, started with `participants` and `settings`.
  void openMatch(const std::vector<IX01Participant>& participants, const X01GameSettings& matchSettings) {
    X01ParticipantsAdded added;
    for (const IX01Participant& participant : participants) added.participants.emplace_back(participant);
    ASSERT_NO_FATAL_FAILURE(startMatch("X01Match", "x01MatchPage", std::move(added),
                                       X01SettingsChanged{matchSettings}, X01MatchStartRequested{}));
    window_->requestActivate();
    ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
    // The tour, open over a new user's first match, holds the keys until it is skipped.
    skipTutorial();
    // A tour kept open holds the keys itself.
    if (!keepTutorial_) {
      ASSERT_TRUE(testing::waitUntil([&] { return page_->hasActiveFocus(); }));
    }
  }

  std::string currentName() const { return currentX01Participant(face_->game())->name(); }
  std::int64_t remaining(const std::string& name) const {
    for (const auto& [uid, participant] : face_->game()->participants) {
      if (participant.name() == name) return remainingScoreOf(participant);
    }
    return -1;
  }
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_, Qt::Key(key), modifiers);
    testing::processEventsFor(10);
  }
  void typeKeys(const std::string& points) {
    for (char c : points) press(Qt::Key_0 + (c - '0'));
    press(Qt::Key_Return);
  }
  void clickDigits(const std::string& points) {
    for (char c : points) click(QStringLiteral("digit%1").arg(c));
    click("enterKey");
  }
  // Waits until the visit has been booked and the turn has passed on; a darts-at-double question
  // on the way is answered with none.
  void settledOn(const std::string& name) {
    ASSERT_TRUE(testing::waitUntil([&] {
      if (dialogShown("atDoubleDialog")) click("atDouble0");
      return currentName() == name && !face_->locked();
    })) << "current "
        << currentName();
  }
};

TEST_F(X01MatchWindowTest, ATwoLegMatchPlayedWithKeysAndClicksIsStoredAsPlayed) {
  const X01Player ann = testing::x01Player("Ann");
  const X01Player bob = testing::x01Player("Bob <b>");
  openMatch({IX01Participant(ann), IX01Participant(bob)},
            X01GameSettings(X01GameSettings::Args{.legs = 2, .doubleOut = true, .points = 301}));
  const std::string bobName = "Bob <b>";

  // Leg 1. Keys while the page is not on top, or with a modifier, type nothing.
  ASSERT_EQ(currentName(), "Ann");
  press(Qt::Key_5, Qt::ControlModifier);
  EXPECT_EQ(face_->typedNumber(), 0);
  typeKeys("180");
  settledOn(bobName);
  EXPECT_EQ(remaining("Ann"), 121);
  clickDigits("60");
  settledOn("Ann");
  EXPECT_EQ(remaining(bobName), 241);
  // The cards stay and follow the scores.
  QStringList cardScores;
  for (QQuickItem* card : itemsNamed(page_, "remaining")) cardScores << card->property("text").toString();
  EXPECT_EQ(cardScores, QStringList({"121", "241"}));

  // The dart pad: three trebles bust 121, so enter stays off; the darts are taken back.
  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->dartInput() && visible("dart20") != nullptr; }));
  for (int dart = 0; dart < 3; ++dart) {
    click("multiplierT");
    click("dart20");
  }
  EXPECT_EQ(face_->enteredDarts(), QStringList({"T20", "T20", "T20"}));
  EXPECT_FALSE(face_->canSubmit());
  EXPECT_FALSE(face_->dartKeysEnabled());
  for (int dart = 0; dart < 3; ++dart) click("removeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->enteredDarts().isEmpty(); }));
  click("multiplierT");
  click("dart20");
  click("dart11");
  click("multiplierD");
  click("dart25");
  EXPECT_EQ(face_->enteredDarts(), QStringList({"T20", "11", "Bull"}));
  click("enterKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->currentLeg() == 2; }));

  // Leg 2 on the number pad again: an undo, a bust entered as a miss, a checkout answered.
  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return !face_->dartInput() && visible("digit1") != nullptr; }));
  settledOn(bobName);
  typeKeys("100");
  settledOn("Ann");
  typeKeys("140");
  settledOn(bobName);
  clickDigits("45");
  settledOn("Ann");
  click("undoKey");
  settledOn(bobName);
  EXPECT_EQ(remaining(bobName), 201);
  typeKeys("60");
  settledOn("Ann");
  clickDigits("121");
  settledOn(bobName);
  typeKeys("150");  // more than the 141 left: the pad refuses it
  EXPECT_EQ(remaining(bobName), 141);
  EXPECT_EQ(currentName(), bobName);
  for (int digit = 0; digit < 3; ++digit) press(Qt::Key_Backspace);
  typeKeys("0");
  settledOn("Ann");
  EXPECT_EQ(remaining(bobName), 141);

  typeKeys("40");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("checkoutDialog"); }));
  press(Qt::Key_5);  // under a dialog the pad takes no key
  EXPECT_EQ(face_->typedNumber(), 0);
  click("checkoutDarts2");
  click("checkoutOnDouble1");
  click("checkoutConfirm");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog"); }));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->saved(); }));
  EXPECT_TRUE(visible("winnerText")->property("text").toString().startsWith("\"Ann\" "));

  const X01Game played = face_->game();
  QFuture<std::optional<X01Game>> reading = serviceLocator().get<X01GamesRepository>()->findById(played->id);
  ASSERT_TRUE(testing::waitUntil([&] { return reading.isFinished(); }));
  const std::optional<X01Game> stored = reading.result();
  ASSERT_TRUE(stored);
  EXPECT_EQ(testing::describeX01Game(*stored), testing::describeX01Game(played));
  ASSERT_TRUE((*stored)->winner);
  EXPECT_EQ((*stored)->winner->name(), "Ann");
  // The finished match leaves everyone reset for a new leg; leg 2's log holds the checkout.
  const AnyX01GameScore annScore = (*stored)->participants.at(ann->uid).gameScore();
  const auto& leg2 = std::get<X01GameScore>(annScore)->legsAndSetsLogs.at("1").at("2");
  ASSERT_FALSE(leg2.empty());
  const X01Score checkout = leg2.back();
  EXPECT_EQ(checkout->dartsUsed, 2);
  EXPECT_EQ(checkout->dartsUsedOnDouble, 1);
}

// The visit bar reads the visit of the shown participant at each step: the middle number and its
// tint, the checked scores with their sum and points left, the darts with their colours; the cards
// show their chips, avatar and "First" badge.
TEST_F(X01MatchWindowTest, TheVisitBarAndTheCardsFollowTheVisitAsItIsEntered) {
  const X01Player ann = testing::x01Player("Ann");
  const X01Player bob = testing::x01Player("Bob");
  openMatch({IX01Participant(ann), IX01Participant(bob)},
            X01GameSettings(X01GameSettings::Args{.legs = 2, .doubleOut = true, .points = 301}));
  ASSERT_EQ(currentName(), "Ann");
  const auto texts = [&](const QString& name) {
    QStringList shown;
    for (QQuickItem* item : itemsNamed(page_, name)) {
      if (item->isVisible()) shown << item->property("text").toString();
    }
    return shown;
  };
  const auto middle = [&] {
    QQuickItem* display = visible("visitMiddle");
    return display ? QStringLiteral("%1 tint %2")
                         .arg(texts("visitNumber").join(","), display->property("tint").toString())
                   : QString();
  };
  const auto detailTinted = [&] { return visible("visitDetail")->property("tinted").toBool(); };

  EXPECT_EQ(middle(), "301 tint 0");
  EXPECT_NE(visible("noCheck"), nullptr);
  EXPECT_FALSE(detailTinted());
  press(Qt::Key_6);
  press(Qt::Key_0);
  EXPECT_EQ(middle(), "60 tint 1");
  EXPECT_NE(visible("noCheck"), nullptr);
  press(Qt::Key_Space);
  EXPECT_EQ(middle(), "241 tint 2");
  EXPECT_EQ(visible("noCheck"), nullptr);
  EXPECT_EQ(texts("checkedScore"), QStringList({"60"}));
  EXPECT_EQ(texts("checkedSum"), QStringList({"60"}));
  EXPECT_EQ(texts("checkedLeft"), QStringList({"241"}));
  EXPECT_TRUE(detailTinted());
  press(Qt::Key_4);
  press(Qt::Key_5);
  EXPECT_EQ(middle(), "45 tint 1");
  click("checkKey");
  EXPECT_EQ(middle(), "196 tint 2");
  EXPECT_EQ(texts("checkedScore"), QStringList({"60", "45"}));
  EXPECT_EQ(texts("checkedSum"), QStringList({"105"}));
  EXPECT_EQ(texts("checkedLeft"), QStringList({"196"}));
  press(Qt::Key_Return);
  settledOn("Bob");
  EXPECT_EQ(middle(), "301 tint 0");
  EXPECT_FALSE(detailTinted());

  // Ann's card: her figures after one visit of 105, her initials and the badge of who started.
  const auto cardTexts = [&](int card, const QString& name, const char* property) {
    QList<QQuickItem*> cards;
    for (QQuickItem* area : itemsNamed(page_, "participantCard")) cards << area->parentItem();
    QStringList shown;
    if (card >= cards.size()) return shown;
    for (QQuickItem* item : itemsNamed(cards[card], name)) {
      if (item->isVisible()) shown << item->property(property).toString();
    }
    return shown;
  };
  EXPECT_EQ(cardTexts(0, "cardChip", "text"), QStringList({"Sets 0", "Legs 0", "105", "0 %", "0"}));
  EXPECT_EQ(cardTexts(0, "cardChip", "label"),
            QStringList({"Sets", "Legs won", "Round score average", "Checkout success rate", "Darts/leg"}));
  EXPECT_EQ(cardTexts(0, "avatarInitials", "text"), QStringList({"AN"}));
  EXPECT_EQ(cardTexts(0, "firstBadge", "visible"), QStringList({"true"}));
  EXPECT_EQ(cardTexts(1, "avatarInitials", "text"), QStringList({"BO"}));
  EXPECT_TRUE(cardTexts(1, "firstBadge", "visible").isEmpty());
  EXPECT_EQ(cardTexts(1, "remaining", "text"), QStringList({"301"}));

  // Bob on the dart pad: each dart in its row, coloured by its ring.
  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->dartInput() && visible("dart20") != nullptr; }));
  EXPECT_EQ(middle(), "301 tint 0");
  EXPECT_EQ(texts("dartsLeft"), QStringList({"301"}));
  click("multiplierT");
  click("dart20");
  EXPECT_EQ(middle(), "60 tint 1");
  EXPECT_EQ(texts("dartLabel"), QStringList({"T20", "", ""}));
  EXPECT_EQ(texts("dartPoints"), QStringList({"60", "", ""}));
  EXPECT_EQ(texts("dartsLeft"), QStringList({"241"}));
  click("multiplierD");
  click("dart25");
  click("dart25");
  EXPECT_EQ(middle(), "135 tint 1");
  EXPECT_EQ(texts("dartLabel"), QStringList({"T20", "Bull", "25"}));
  EXPECT_EQ(texts("dartPoints"), QStringList({"60", "50", "25"}));
  EXPECT_EQ(texts("dartsLeft"), QStringList({"166"}));
  QStringList colours;
  for (QQuickItem* label : itemsNamed(page_, "dartLabel"))
    colours << label->property("color").value<QColor>().name();
  const QString plain = itemsNamed(page_, "dartsLeft").value(0)->property("color").value<QColor>().name();
  EXPECT_EQ(colours, QStringList({"#e040fb", "#448aff", plain}));

  // Viewing Ann while Bob enters darts shows Ann's empty visit, not Bob's darts.
  face_->viewParticipant(QString::fromStdString(ann->uid));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->viewedName() == "Ann"; }));
  EXPECT_EQ(middle(), "196 tint 0");
  EXPECT_EQ(texts("dartLabel"), QStringList({"", "", ""}));
  face_->viewParticipant(QString());
  ASSERT_TRUE(testing::waitUntil([&] { return face_->viewedName() == "Bob"; }));
  click("enterKey");
  settledOn("Ann");
  EXPECT_EQ(remaining("Bob"), 166);
  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return !face_->dartInput(); }));
}

// The bar's three sheets read the match as it is when they open: the score log of the shown team,
// rows taken from its log also where a member chosen by hand threw twice; the settings; the play
// order with its badges and scores.
TEST_F(X01MatchWindowTest, TheBarsSheetsShowTheScoreLogTheSettingsAndThePlayOrder) {
  const X01Player ann = testing::x01Player("Ann");
  const X01Player ben = testing::x01Player("Ben");
  const X01Team team = testing::x01Team("Team <u>", {ann, ben});
  openMatch({IX01Participant(team), IX01Participant(testing::x01Player("Cy"))},
            X01GameSettings(X01GameSettings::Args{.legs = 3, .doubleOut = true, .points = 301}));
  if (currentName() == "Cy") {
    typeKeys("0");
    settledOn("Team <u>");
  }
  const auto thrower = [&] { return (*currentX01Participant(face_->game())->team())->currentPlayerId; };
  face_->selectTeamMember(QString::fromStdString(ann->uid));
  ASSERT_TRUE(testing::waitUntil([&] { return thrower() == ann->uid; }));
  typeKeys("60");
  settledOn("Cy");
  typeKeys("26");
  settledOn("Team <u>");
  face_->selectTeamMember(QString::fromStdString(ann->uid));
  ASSERT_TRUE(testing::waitUntil([&] { return thrower() == ann->uid; }));
  EXPECT_TRUE(visible("x01MemberSelector") != nullptr);
  typeKeys("45");
  settledOn("Cy");

  // The sheets stand above the page; their items are read under their content.
  const auto shownIn = [&](const char* sheet, const QString& name, const char* property) {
    QObject* popup = page_->findChild<QObject*>(sheet);
    QQuickItem* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    QStringList texts;
    if (content == nullptr) return texts;
    for (QQuickItem* item : itemsNamed(content, name)) {
      if (item->isVisible()) texts << item->property(property).toString();
    }
    return texts;
  };
  const auto openSheet = [&](const char* button, const char* sheet) {
    click(button);
    ASSERT_TRUE(
        testing::waitUntil([&] { return page_->findChild<QObject*>(sheet)->property("opened").toBool(); }));
  };
  const auto closeSheet = [&](const char* sheet) {
    QObject* popup = page_->findChild<QObject*>(sheet);
    QQuickItem* close =
        itemsNamed(popup->property("contentItem").value<QQuickItem*>(), "sheetClose").value(0);
    ASSERT_NE(close, nullptr);
    QMetaObject::invokeMethod(close, "tapped");
    ASSERT_TRUE(testing::waitUntil([&] { return !popup->property("visible").toBool(); }));
  };

  // The team is viewed: its log, although it is Cy's turn.
  click("participantCard");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->viewedName() == "Team <u>"; }));
  openSheet("scoreLogButton", "scoreLogSheet");
  EXPECT_EQ(shownIn("scoreLogSheet", "logMemberName", "text"), QStringList({"Ann", "Ben"}));
  EXPECT_EQ(shownIn("scoreLogSheet", "logAverage", "text"), QStringList({"52.50", "0"}));
  EXPECT_EQ(shownIn("scoreLogSheet", "logRound", "text"), QStringList({"R1", "R2"}));
  EXPECT_EQ(shownIn("scoreLogSheet", "logCell", "shown"), QStringList({"60 (241)", "-", "45 (196)", "-"}));
  press(Qt::Key_5);  // a sheet holds the keys as a dialog does
  EXPECT_EQ(face_->typedNumber(), 0);
  closeSheet("scoreLogSheet");
  face_->viewParticipant(QString());

  openSheet("matchSettingsButton", "matchSettingsSheet");
  EXPECT_EQ(shownIn("matchSettingsSheet", "matchInfoTile", "label"),
            QStringList({"Points", "Win type", "Legs", "Sets", "Double In", "Double Out", "Change input type",
                         "2 Legs Diff."}));
  EXPECT_EQ(shownIn("matchSettingsSheet", "matchInfoTile", "value"),
            QStringList({"301", "First To", "1/3", "1/1", "No", "Yes", "Numbers", "No"}));
  // Four tiles a row in the landscape window.
  QQuickItem* grid = itemsNamed(window_->contentItem(), "matchSettingsGrid").value(0);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->property("columns").toInt(), 4);
  closeSheet("matchSettingsSheet");

  openSheet("playOrderButton", "playOrderSheet");
  EXPECT_EQ(shownIn("playOrderSheet", "playOrderRow", "position"), QStringList({"1", "2"}));
  EXPECT_EQ(shownIn("playOrderSheet", "playOrderRow", "name"), QStringList({"Team <u>", "Cy"}));
  EXPECT_EQ(shownIn("playOrderSheet", "playOrderRow", "active"), QStringList({"false", "true"}));
  EXPECT_EQ(shownIn("playOrderSheet", "playOrderRow", "first"), QStringList({"true", "false"}));
  EXPECT_EQ(shownIn("playOrderSheet", "playOrderRemaining", "text"), QStringList({"196", "275"}));
  closeSheet("playOrderSheet");
  press(Qt::Key_5);
  EXPECT_EQ(face_->typedNumber(), 5);
}

TEST_F(X01MatchWindowTest, EachOpeningOfTheScoreLogIsReportedOnce) {
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301}));
  testing::RecordingAnalytics analytics;
  const testing::RecordedAnalytics recorded(analytics);
  QObject* sheet = page_->findChild<QObject*>("scoreLogSheet");
  for (int opening = 1; opening <= 2; ++opening) {
    click("scoreLogButton");
    ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); })) << opening;
    testing::processEventsFor(100);
    EXPECT_EQ(analytics.events, QStringList(opening, "score_log_viewed(game_type=x01)")) << opening;
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(testing::waitUntil([&] { return !sheet->property("visible").toBool(); })) << opening;
  }
}

// The play-order sheet shows the match as it stood when it opened: a bot's visit booked while it is
// open moves neither the turn nor the scores in it; opened again, it shows the match as it is then.
TEST_F(X01MatchWindowTest, ThePlayOrderSheetKeepsTheMatchAsItWasWhenOpened) {
  QMetaObject::invokeMethod(settings(), "setBotScoringSpeed",
                            Q_ARG(int, int(BotScoringAnimationSpeed::fast)));
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("botScoringSpeed").toInt() == 1; }));
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Bot(1, "Robo"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301}));
  QObject* sheet = page_->findChild<QObject*>("playOrderSheet");
  ASSERT_NE(sheet, nullptr);
  const auto shown = [&](const char* name, const char* property) {
    QStringList texts;
    for (QQuickItem* item : itemsNamed(sheet->property("contentItem").value<QQuickItem*>(), name)) {
      if (item->isVisible()) texts << item->property(property).toString();
    }
    return texts;
  };
  const auto remainingTexts = [&] {
    return QStringList({QString::number(remaining("Ann")), QString::number(remaining("Robo"))});
  };

  typeKeys("60");
  ASSERT_TRUE(testing::waitUntil([&] { return face_->botThrowing(); }));
  // Read at the tap: the bot may book a dart while the sheet slides in.
  const QStringList remainingAtOpen = remainingTexts();
  QMetaObject::invokeMethod(sheet, "open");
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); }));
  EXPECT_EQ(shown("playOrderRow", "active"), QStringList({"false", "true"}));
  EXPECT_EQ(shown("playOrderRemaining", "text"), remainingAtOpen);

  ASSERT_TRUE(testing::waitUntil([&] { return currentName() == "Ann" && !face_->locked(); }));
  testing::processEventsFor(50);
  EXPECT_EQ(shown("playOrderRow", "active"), QStringList({"false", "true"}));
  EXPECT_EQ(shown("playOrderRemaining", "text"), remainingAtOpen);

  QMetaObject::invokeMethod(sheet, "close");
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->property("visible").toBool(); }));
  click("playOrderButton");
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); }));
  EXPECT_EQ(shown("playOrderRow", "active"), QStringList({"true", "false"}));
  EXPECT_EQ(shown("playOrderRemaining", "text"), remainingTexts());
  QMetaObject::invokeMethod(sheet, "close");
  ASSERT_TRUE(testing::waitUntil([&] { return !sheet->property("visible").toBool(); }));
}

// The pad takes its share of the window beside (landscape) or under the scoreboard; the scoreboard
// keeps its preferred height while that leaves the visit panel its reserve, gives way down to its
// floor on short windows, and the active-player panel shrinks first, the bar never.
TEST_F(X01MatchWindowTest, ThePadAndTheScoreboardAreSizedForTheWindow) {
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301}));
  struct Case {
    int width;
    int height;
    double padWidth;   // 0: the page's width
    double padHeight;  // 0: the page's height
    double preferred;  // the scoreboard's: active-player panel + bar + gap
    double reserve;
    double floor;
    double bar;
  };
  const std::vector<Case> cases = {
      {1000, 700, 400, 0, 190 * 1.18 + 45 * 1.18 + 4, 200 * 1.18, 150 * 1.18, 45 * 1.18},
      {2000, 1000, 728, 0, 190 * 1.22 + 45 * 1.18 + 4, 200 * 1.18, 150 * 1.18, 45 * 1.18},
      {500, 900, 0, 342, 180 + 32 + 4, 140, 120, 32},
      {700, 1200, 0, 408, 250 * 1.18 + 45 * 1.18 + 4, 180 * 1.18, 160 * 1.18, 45 * 1.18},
      {600, 1000, 0, 340, 250 * 1.18 + 45 * 1.18 + 4, 180 * 1.18, 160 * 1.18, 45 * 1.18},
      {900, 320, 360, 0, 130 + 32 + 4, 150, 110, 32},
      {900, 280, 360, 0, 130 + 32 + 4, 150, 110, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    window_->resize(c.width, c.height);
    ASSERT_TRUE(testing::waitUntil([&] { return page_->width() > 0 && window_->width() == c.width; }));
    testing::processEventsFor(60);
    QQuickItem* pad = visible("padLoader");
    QQuickItem* area = visible("scoreArea");
    QQuickItem* board = visible("scoreboard");
    QQuickItem* bar = visible("scoreboardBar");
    ASSERT_TRUE(pad && area && board && bar);
    EXPECT_NEAR(pad->width(), c.padWidth > 0 ? c.padWidth : page_->width(), 0.5);
    EXPECT_NEAR(pad->height(), c.padHeight > 0 ? c.padHeight : page_->height(), 0.5);
    const double expected = std::min(c.preferred, std::max(c.floor, area->height() - c.reserve));
    EXPECT_NEAR(board->height(), expected, 1.5);
    EXPECT_NEAR(bar->height(), c.bar, 1.5);  // layouts round to whole pixels
  }
  window_->resize(1280, 800);
  testing::processEventsFor(60);
}

// A saved two-leg match opens its statistics from the finished dialog: three levels behind the tabs,
// each keeping its own choices, with the figures of the match. With QUORVEL_SCREENSHOT_DIR set, run
// under a real display, it also writes the page's picture.
// In a language read from the right the page mirrors, but the pad keeps the keypad's order.
TEST_F(X01MatchWindowTest, InArabicThePageMirrorsButThePadKeepsTheKeypadOrder) {
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("ar")));
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("languageCode").toString() == "ar"; }));
  openMatch({IX01Participant(testing::x01Player("Annika")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.points = 301}));
  const auto x = [&](const char* name) {
    QQuickItem* item = visible(name);
    return item ? item->mapToScene({0, 0}).x() : -1.0;
  };
  const struct {
    const char *first, *second;
    bool firstOnTheLeft;
  } cases[] = {{"digit1", "digit3", true},
               {"digit7", "digit9", true},
               {"checkKey", "undoKey", true},
               {"removeKey", "enterKey", true},
               {"detailedStatsButton", "playOrderButton", false},
               {"padLoader", "scoreArea", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    ASSERT_GE(x(c.first), 0);
    ASSERT_GE(x(c.second), 0);
    EXPECT_EQ(x(c.first) < x(c.second), c.firstOnTheLeft);
  }
  // Each card's Latin name is drawn beside its avatar, left of it as the page reads.
  testing::StartSideReading reading;
  EXPECT_TRUE(testing::waitUntil([&] {
    QList<QQuickItem*> names;
    for (QQuickItem* name : itemsNamed(page_, "cardName")) {
      if (name->isVisible()) names << name;
    }
    reading = testing::readBesideAvatars(window_->grabWindow(), names, true);
    return names.size() == 2 && reading.off.isEmpty();
  })) << reading.texts.join(", ").toStdString()
      << ": " << reading.off.join("; ").toStdString();
}

TEST_F(X01MatchWindowTest, TheStatisticsOfASavedMatchShowItsThreeLevels) {
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 2, .doubleOut = true, .points = 101}));
  for (int leg = 1; leg <= 2; ++leg) {
    ASSERT_TRUE(testing::waitUntil([&] { return face_->currentLeg() == leg && !face_->locked(); }));
    if (currentName() == "Bob") {
      typeKeys("0");
      settledOn("Ann");
    }
    typeKeys("60");
    settledOn("Bob");
    typeKeys("26");
    settledOn("Ann");
    typeKeys("41");
    ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("checkoutDialog"); }));
    click("checkoutDarts2");
    click("checkoutOnDouble1");
    click("checkoutConfirm");
  }
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog") && face_->saved(); }));
  // The dialog's keys take taps once it has opened.
  testing::processEventsFor(500);
  click("finishedStatistics");
  QQuickItem* screen = nullptr;
  ASSERT_TRUE(testing::waitUntil([&] {
    const auto screens = itemsNamed(window_->contentItem(), "x01MatchStatsScreen");
    screen = screens.isEmpty() ? nullptr : screens.first();
    return screen != nullptr && screen->isVisible() && screen->width() > 0;
  })) << qmlProblems().join('\n').toStdString();
  page_ = screen;

  const auto panelTitle = [&](int level, int panel) {
    QQuickItem* view = itemsNamed(screen, QStringLiteral("levelView%1").arg(level)).value(0);
    QQuickItem* item = view ? itemsNamed(view, QStringLiteral("statsPanel%1").arg(panel)).value(0) : nullptr;
    return item ? item->property("title").toString() : QString();
  };
  const auto shownRows = [&](int level) {
    QQuickItem* view = itemsNamed(screen, QStringLiteral("levelView%1").arg(level)).value(0);
    QStringList rows;
    for (QQuickItem* label : itemsNamed(itemsNamed(view, "statsPanel0").value(0), "statLabel")) {
      if (label->isVisible()) rows << label->property("text").toString();
    }
    return rows;
  };
  ASSERT_NE(visible("levelView0"), nullptr);
  EXPECT_EQ(panelTitle(0, 0), "Ann");
  EXPECT_EQ(panelTitle(0, 1), "Bob");
  EXPECT_TRUE(shownRows(0).contains("Round score (min/avg/max)"));

  // The wins group of the match level; Ann won both legs and the match.
  click("groupChip2");
  ASSERT_TRUE(testing::waitUntil([&] { return shownRows(0).contains("Break of throw"); }));
  MatchStatsFace* stats = screen->property("stats").value<MatchStatsFace*>();
  ASSERT_NE(stats, nullptr);
  const QVariantList winsRows = stats->matchLevel()->panels().at(0).toMap()["rows"].toList();
  EXPECT_EQ(winsRows.at(0).toMap()["value"], "2");  // legs
  EXPECT_EQ(winsRows.at(2).toMap()["value"], "1");  // matches

  // The legs level offers set 1 with its legs 1 and 2 and keeps its score group.
  click("levelTab2");
  ASSERT_TRUE(testing::waitUntil(
      [&] { return visible("levelView2") != nullptr && visible("levelView0") == nullptr; }));
  ASSERT_NE(visible("legChip2"), nullptr);
  click("legChip2");
  EXPECT_EQ(stats->legsLevel()->panels().at(0).toMap()["currentLeg"], "2");
  EXPECT_TRUE(shownRows(2).contains("Round score (min/avg/max)"));
  screenshot("x01-match-stats.png");
  // Back on the match level the wins group is still chosen.
  click("levelTab0");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("levelView0") != nullptr; }));
  EXPECT_EQ(stats->matchLevel()->group(), 2);
  QMetaObject::invokeMethod(router(), "pop", Q_ARG(QVariant, QVariant()));
}

// With four participants two cards are in view: the card of the one to throw comes into view
// after every turn, in a wide and a tall window, after the wheel turned it away, and while bots
// throw one after another at once.
TEST_F(X01MatchWindowTest, WithFourParticipantsTheCurrentCardIsInViewAfterEveryTurn) {
  QMetaObject::invokeMethod(settings(), "setBotScoringSpeed",
                            Q_ARG(int, int(BotScoringAnimationSpeed::instant)));
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob")),
             IX01Participant(testing::x01Bot(1, "Robo")), IX01Participant(testing::x01Bot(2, "Iris"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 501}));
  const auto wheel = [&](int angleDeltaY) {
    // The pager's deferred layout pass of a page just opened runs first, as it does before any real input.
    testing::processEventsFor(50);
    QQuickItem* list = visible("pagerList");
    ASSERT_NE(list, nullptr);
    const QPointF at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    QWheelEvent event(at, QPointF(window_->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window_, &event);
    testing::processEventsFor(500);
  };
  const auto nameInView = [&](const char* name) { return cardInView(QStringLiteral("name"), QString(name)); };
  for (const QSize size : {QSize(1280, 800), QSize(600, 1000)}) {
    SCOPED_TRACE(size.width());
    window_->resize(size);
    ASSERT_TRUE(testing::waitUntil([&] { return currentCardInView(); }));
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(currentName(), "Ann");
      // The wheel turns the cards two on, away from Ann's; her turn brings it back.
      wheel(-240);
      // The tall window's column of cards may hold them all, so only the wide one must scroll away.
      if (size.width() == 1280) {
        EXPECT_FALSE(currentCardInView());
      }
      typeKeys("20");
      settledOn("Bob");
      EXPECT_TRUE(testing::waitUntil([&] { return currentCardInView(); }));
      typeKeys("20");
      // The two bots throw at once; then Ann's card, the first, comes back into view.
      settledOn("Ann");
      EXPECT_TRUE(testing::waitUntil([&] { return currentCardInView(); }));
      EXPECT_TRUE(nameInView("Bob"));
      EXPECT_FALSE(nameInView("Robo")) << "two cards are in view";
    }
    // With QUORVEL_SCREENSHOT_DIR set (under a real display): the wide window, Ann to throw.
    if (size.width() == 1280) screenshot("x01-match-4players.png");
  }
  // The card of a viewed participant is brought into view instead of the current one.
  QString iris;
  for (const auto& [uid, participant] : face_->game()->participants) {
    if (participant.name() == "Iris") iris = QString::fromStdString(uid);
  }
  face_->viewParticipant(iris);
  EXPECT_TRUE(testing::waitUntil([&] { return nameInView("Iris") && !currentCardInView(); }));
}

// Keys are typed once per bot visit, right as its throw starts: keys pressed over and over for the
// whole throw would also reach Ann's turn after it, where they count.
TEST_F(X01MatchWindowTest, AgainstABotKeysDuringItsThrowChangeNothing) {
  // One second a dart leaves the keys far inside the throw.
  QMetaObject::invokeMethod(settings(), "setBotScoringSpeed",
                            Q_ARG(int, int(BotScoringAnimationSpeed::slow)));
  ASSERT_TRUE(testing::waitUntil([] { return settings()->property("botScoringSpeed").toInt() == 3; }));
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Bot(1, "Robo"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 301}));
  int botVisits = 0;
  const char* plan[] = {"180", "81", "40"};
  int next = 0;
  while (!face_->finished()) {
    if (dialogShown("checkoutDialog")) {
      click("checkoutOnDouble1");
      click("checkoutDarts3");
      click("checkoutConfirm");
    } else if (dialogShown("atDoubleDialog")) {
      click("atDouble0");
    } else if (face_->botThrowing()) {
      const std::int64_t before = remaining("Ann");
      EXPECT_TRUE(face_->locked());
      typeKeys("12");
      press(Qt::Key_Backspace);
      EXPECT_EQ(face_->typedNumber(), 0);
      ASSERT_TRUE(face_->botThrowing()) << "the keys were not all pressed during the throw";
      ++botVisits;
      ASSERT_TRUE(testing::waitUntil([&] { return !face_->botThrowing(); }));
      EXPECT_EQ(remaining("Ann"), before);
      EXPECT_EQ(face_->typedNumber(), 0);
    } else if (currentName() == "Ann" && !face_->locked()) {
      ASSERT_LT(next, 3);
      typeKeys(plan[next++]);
    }
    testing::processEventsFor(20);
  }
  EXPECT_GT(botVisits, 0);
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog"); }));
  ASSERT_TRUE(testing::waitUntil([&] { return face_->saved(); }));
}

// Keys typed faster than the screen follows, each burst sent whole before the event loop runs:
// every visit is booked as typed to the one it was typed for. A question opened on the way refuses
// the keys after it and opens with no choice focused, so an Enter or Space that comes once it shows
// answers nothing.
TEST_F(X01MatchWindowTest, KeysTypedInOneBurstBookEachVisitToItsThrower) {
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 501}));
  const auto logs = [&] {
    std::string text;
    for (const auto& [uid, participant] : face_->game()->participants) {
      if (!text.empty()) text += " |";
      for (const auto& visit : std::get<X01GameScore>(participant.gameScore())->scoreLog)
        text += " " + std::to_string(visit->number);
    }
    return text;
  };
  // Digits, E Return, B Backspace, S Space; all posted before the event loop runs again, so nothing
  // runs between the keys of one burst.
  const auto burst = [&](const std::string& keys) {
    for (char key : keys) {
      const int code = key == 'E'   ? Qt::Key_Return
                       : key == 'B' ? Qt::Key_Backspace
                       : key == 'S' ? Qt::Key_Space
                                    : Qt::Key_0 + (key - '0');
      const QString text = key == 'E'   ? QStringLiteral("\r")
                           : key == 'B' ? QStringLiteral("\b")
                                        : QString(QChar(key == 'S' ? ' ' : key));
      QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
      QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
    }
  };
  struct Step {
    const char* keys;
    const char* logs;  // "Ann's visits | Bob's visits"
    const char* toThrow;
    const char* question;  // the dialog the burst opens, or none
  };
  const Step steps[] = {
      {"60E45E", " 60 | 45", "Ann", nullptr},
      {"100E26E140E", " 60 100 140 | 45 26", "Bob", nullptr},
      {"181EB0E", " 60 100 140 | 45 26 180", "Ann", nullptr},  // 181 is refused; Backspace takes its 1
      {"140E60E", " 60 100 140 140 | 45 26 180 60", "Ann", nullptr},
      {"21E20E", " 60 100 140 140 21 | 45 26 180 60", "Ann", "atDoubleDialog"},  // 40 left from 61
      {"0E40E", " 60 100 140 140 21 40 | 45 26 180 60 0", "Ann", "checkoutDialog"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    ASSERT_TRUE(testing::waitUntil([&] { return page_->hasActiveFocus() && !face_->locked(); }));
    burst(step.keys);
    EXPECT_TRUE(testing::waitUntil([&] { return logs() == step.logs; })) << logs();
    if (step.question) {
      ASSERT_TRUE(testing::waitUntil([&] { return dialogShown(step.question); }));
      QQuickItem* dialog = page_->findChild<QQuickItem*>(step.question);
      ASSERT_TRUE(testing::waitUntil([&] {
        QQuickItem* focused = window_->activeFocusItem();
        return focused != nullptr && (focused == dialog || dialog->isAncestorOf(focused));
      }));
      EXPECT_EQ(window_->activeFocusItem()->objectName(), "noChoice");
      press(Qt::Key_Space);
      press(Qt::Key_Return);
      testing::processEventsFor(200);
      EXPECT_TRUE(dialogShown(step.question)) << "a key answered the question";
      for (QQuickItem* option : itemsNamed(dialog, "checkoutOnDouble1"))
        EXPECT_FALSE(option->property("selected").toBool());
    } else {
      testing::processEventsFor(200);
    }
    EXPECT_EQ(logs(), step.logs);
    EXPECT_EQ(currentName(), step.toThrow);
    EXPECT_EQ(face_->typedNumber(), 0);
    if (dialogShown("atDoubleDialog")) click("atDouble0");
  }
  click("checkoutOnDouble1");
  click("checkoutDarts1");
  click("checkoutConfirm");
  EXPECT_TRUE(testing::waitUntil([&] { return face_->finished() && face_->winnerName() == "Ann"; }));
}

// However a dialog, sheet, tour or page over the match closes, the keys are the match's again: a
// visit typed right after it is booked. A question a typed visit asks is answered by a tap.
TEST_F(X01MatchWindowTest, AVisitTypedAfterAnythingOverTheMatchClosesIsBooked) {
  const auto start = [&] {
    openMatch({IX01Participant(testing::x01Player("Ann"))},
              X01GameSettings(X01GameSettings::Args{.legs = 3, .doubleOut = true, .points = 1001}));
  };
  ASSERT_NO_FATAL_FAILURE(start());
  const auto log = [&] {
    return std::get<X01GameScore>(face_->game()->participants.front().second.gameScore())->scoreLog;
  };
  const auto answerAtDouble = [&] {
    if (dialogShown("atDoubleDialog")) click("atDouble0");
  };
  // Whether the pad's keys count now: stamped with the turn, a key while the turn passes on or a
  // question is still to come (its dialog shows a round of events after the visit) counts for none.
  const auto takesKeys = [&] {
    const auto& flow = controller_->state().flow;
    return !face_->locked() && !flow.passing && !flow.question;
  };
  // A visit through the face, as the pad's keys give it; its question waits.
  const auto visitThroughFace = [&](std::int64_t points) {
    ASSERT_TRUE(testing::waitUntil(takesKeys));
    for (const QChar digit : QString::number(points))
      QMetaObject::invokeMethod(face_, "enterTypedDigit", Q_ARG(int, digit.digitValue()));
    ASSERT_TRUE(testing::waitUntil([&] { return face_->typedNumber() == points; }));
    QMetaObject::invokeMethod(face_, "submitTypedVisit");
  };
  const auto bringDownTo = [&](std::int64_t left) {
    while (remaining("Ann") > left) {
      const std::size_t visits = log().size();
      ASSERT_NO_FATAL_FAILURE(visitThroughFace(std::min<std::int64_t>(100, remaining("Ann") - left)));
      ASSERT_TRUE(testing::waitUntil([&] {
        answerAtDouble();
        return log().size() > visits && takesKeys();
      }));
    }
  };
  const auto checkout = [&] {
    ASSERT_NO_FATAL_FAILURE(bringDownTo(40));
    ASSERT_NO_FATAL_FAILURE(visitThroughFace(remaining("Ann")));
    ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("checkoutDialog"); }));
    ASSERT_TRUE(
        testing::waitUntil([&] { return dialogShown("checkoutDialog") && focusedName() == "noChoice"; }));
  };
  const auto tabTo = [&](const char* name) {
    for (int tab = 0; tab < 12 && focusedName() != QLatin1String(name); ++tab) pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), name);
  };
  std::vector<OverMatch> ways = waysOverEveryMatch();
  // With QUORVEL_SCREENSHOT_DIR set: the leave question on Cancel, then the visit typed after it.
  ways.front().close = [&, cancel = ways.front().close] {
    screenshot("leave-dialog-on-cancel.png");
    cancel();
  };
  bool first = true;
  for (const auto& [button, name] :
       {std::pair{"scoreLogButton", "scoreLogSheet"}, std::pair{"matchSettingsButton", "matchSettingsSheet"},
        std::pair{"playOrderButton", "playOrderSheet"}}) {
    append(ways, waysOfTheSheet(button, name));
  }
  const auto atDouble = [&] {
    ASSERT_NO_FATAL_FAILURE(bringDownTo(60));
    ASSERT_NO_FATAL_FAILURE(visitThroughFace(20));
    ASSERT_TRUE(
        testing::waitUntil([&] { return dialogShown("atDoubleDialog") && focusedName() == "noChoice"; }));
  };
  const auto answered = [&](const char* question, std::function<void()> how) {
    return [&, question, how] {
      how();
      ASSERT_TRUE(testing::waitUntil([&] { return !dialogShown(question) && !face_->locked(); }));
    };
  };
  ways.push_back({"darts-at-double question, a choice tapped", atDouble,
                  answered("atDoubleDialog", [&] { tap(visible("atDouble1")); })});
  ways.push_back(
      {"darts-at-double question, Tab to a choice and Enter", atDouble, answered("atDoubleDialog", [&] {
         tabTo("atDouble1");
         pressKey(Qt::Key_Return);
       })});
  ways.push_back(
      {"checkout question, its choices and Submit tapped", checkout, answered("checkoutDialog", [&] {
         tap(visible("checkoutOnDouble1"));
         tap(visible("checkoutDarts1"));
         click("checkoutConfirm");
       })});
  ways.push_back({"checkout question, its choices and Submit with Tab and Enter", checkout,
                  answered("checkoutDialog", [&] {
                    for (const char* choice : {"checkoutOnDouble1", "checkoutDarts1", "checkoutConfirm"}) {
                      tabTo(choice);
                      pressKey(Qt::Key_Return);
                    }
                  })});
  append(ways, waysOfTheFinishedDialog([&] {
           while (!face_->finished()) {
             ASSERT_NO_FATAL_FAILURE(checkout());
             click("checkoutOnDouble1");
             click("checkoutDarts1");
             click("checkoutConfirm");
             ASSERT_TRUE(testing::waitUntil([&] { return !dialogShown("checkoutDialog"); }));
           }
         }));
  append(ways, waysOfTheTour(start));

  closeEachWay(ways, [&] {
    // Keys typed while the turn still passes on after an answer count for none, whoever has them; and
    // the log counted from is the one the turn passes on to (a new leg's, after a checkout).
    ASSERT_TRUE(testing::waitUntil(takesKeys));
    const std::size_t visits = log().size();
    const std::int64_t points = remaining("Ann") > 60 ? 20 : 0;
    typeKeys(std::to_string(points));
    ASSERT_TRUE(testing::waitUntil([&] {
      answerAtDouble();
      return log().size() == visits + 1 && !face_->locked();
    })) << "nothing booked; the focus on "
        << focusedName().toStdString() << " "
        << (window_->activeFocusItem() ? window_->activeFocusItem()->metaObject()->className() : "");
    EXPECT_EQ(log().back()->number, points);
    if (std::exchange(first, false)) screenshot("typed-visit-after-leave-cancel.png");
  });
}

// A long score log opens on its latest round, with round 1 at the head of the list, and keeps
// showing the log as it was when it opened while a visit is booked behind it.
TEST_F(X01MatchWindowTest, TheScoreLogOpensOnItsLatestRound) {
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 501}));
  constexpr int kRounds = 24;
  for (int visit = 0; visit < 2 * kRounds; ++visit) {
    QTest::keyClick(window_, Qt::Key_0);
    QTest::keyClick(window_, Qt::Key_Return);
  }
  const auto visits = [&] {
    return std::get<X01GameScore>(face_->game()->participants.front().second.gameScore())->scoreLog.size();
  };
  ASSERT_TRUE(
      testing::waitUntil([&] { return visits() == kRounds && currentName() == "Ann" && !face_->locked(); }));

  QObject* sheet = page_->findChild<QObject*>("scoreLogSheet");
  click("scoreLogButton");
  QQuickItem* content = sheet->property("contentItem").value<QQuickItem*>();
  QQuickItem* list = itemsNamed(content, "logRounds").value(0);
  ASSERT_NE(list, nullptr);
  // The rounds in view, top to bottom.
  const auto roundsInView = [&] {
    QMap<qreal, QString> shown;
    for (QQuickItem* round : itemsNamed(list, "logRound")) {
      const QRectF at = round->mapRectToItem(list, QRectF(0, 0, round->width(), round->height()));
      if (round->isVisible() && at.top() >= 0 && at.bottom() <= list->height())
        shown[at.top()] = round->property("text").toString();
    }
    return shown.values();
  };
  // From the first frame it shows, not only once it has slid in.
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("visible").toBool() && list->height() > 0; }));
  testing::processEventsFor(30);
  EXPECT_TRUE(list->property("atYEnd").toBool());
  ASSERT_TRUE(testing::waitUntil([&] { return sheet->property("opened").toBool(); }));
  EXPECT_GT(list->property("contentHeight").toReal(), list->height());
  EXPECT_TRUE(list->property("atYEnd").toBool());
  QStringList shown = roundsInView();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.back(), QStringLiteral("R%1").arg(kRounds));
  EXPECT_NE(shown.front(), "R1");

  // A visit booked while it shows changes nothing in it.
  const X01Game game = face_->game();
  controller_->add(X01VisitSubmitted{testing::x01VisitFor(game, 0), X01TurnStamp::of(game)});
  ASSERT_TRUE(testing::waitUntil([&] { return visits() == kRounds + 1; }));
  testing::processEventsFor(100);
  EXPECT_EQ(list->property("count").toInt(), kRounds);
  EXPECT_EQ(roundsInView(), shown);

  QMetaObject::invokeMethod(list, "positionViewAtBeginning");
  EXPECT_TRUE(testing::waitUntil([&] { return roundsInView().value(0) == "R1"; }))
      << roundsInView().join(' ').toStdString();
}

TEST_F(X01MatchWindowTest, TheTutorialShowsItsStepsWhileKeysWaitAndIsNotShownAgain) {
  keepTutorial_ = true;
  openMatch({IX01Participant(testing::x01Player("Ann")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 301}));
  ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialStep") != nullptr; }));
  EXPECT_TRUE(settings()->property("showTutorial").toBool());
  EXPECT_EQ(visible("tutorialStep")->property("text").toString(), "1/6");
  EXPECT_EQ(visible("tutorialBack"), nullptr);
  press(Qt::Key_5);
  EXPECT_EQ(face_->typedNumber(), 0);

  // The bubble stays inside the window at every width, also where the margins do not fit.
  for (int width : {1280, 420, 300}) {
    SCOPED_TRACE(width);
    window_->resize(width, 800);
    testing::processEventsFor(60);
    QQuickItem* bubble = visible("tutorialBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_GE(bubble->x(), 0);
    EXPECT_LE(bubble->x() + bubble->width(), bubble->parentItem()->width() + 0.5);
    EXPECT_GE(bubble->y(), 0);
  }
  window_->resize(1280, 800);
  testing::processEventsFor(60);

  for (int step = 2; step <= 6; ++step) {
    click("tutorialNext");
    EXPECT_EQ(visible("tutorialStep")->property("text").toString(), QStringLiteral("%1/6").arg(step));
  }
  click("tutorialNext");  // Done, with "do not show again" ticked as it opened
  ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialStep") == nullptr; }));
  EXPECT_TRUE(testing::waitUntil([&] { return !settings()->property("showTutorial").toBool(); }));
  press(Qt::Key_5);
  EXPECT_EQ(face_->typedNumber(), 5);
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the match
// screen's pictures; with QUORVEL_SCREENSHOT_LANGUAGES ("de ar") also the number pad in each.
TEST_F(X01MatchWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  const auto mode = [&](int themeMode) {
    QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, themeMode));
  };
  mode(1);
  keepTutorial_ = true;
  openMatch({IX01Participant(testing::x01Player("Annika")), IX01Participant(testing::x01Player("Bob"))},
            X01GameSettings(X01GameSettings::Args{.legs = 2, .doubleOut = true, .points = 301}));
  ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialNext") != nullptr; }));
  click("tutorialNext");
  screenshot("x01-tutorial.png");
  click("tutorialSkip");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("tutorialSkip") == nullptr; }));

  typeKeys("100");
  settledOn("Bob");
  typeKeys("60");
  settledOn("Annika");
  press(Qt::Key_6);
  press(Qt::Key_0);
  press(Qt::Key_Space);
  press(Qt::Key_4);
  screenshot("x01-match-light.png");
  mode(2);
  screenshot("x01-match-dark.png");
  mode(1);
  click("scoreLogButton");
  QObject* scoreLog = page_->findChild<QObject*>("scoreLogSheet");
  ASSERT_TRUE(testing::waitUntil([&] { return scoreLog->property("opened").toBool(); }));
  screenshot("x01-score-log.png");
  closePopups();
  for (const QString& language :
       qEnvironmentVariable("QUORVEL_SCREENSHOT_LANGUAGES").split(' ', Qt::SkipEmptyParts)) {
    QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, language));
    screenshot("x01-match-" + language + ".png");
  }
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  window_->resize(600, 1000);
  screenshot("x01-match-portrait.png");
  window_->resize(1280, 800);
  press(Qt::Key_5);
  press(Qt::Key_Space);
  screenshot("x01-visit-checked.png");
  for (int k = 0; k < 4; ++k) press(Qt::Key_Backspace);

  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("dart20") != nullptr; }));
  click("multiplierT");
  click("dart20");
  click("multiplierD");
  screenshot("x01-dartpad.png");
  mode(2);
  screenshot("x01-dartpad-dark.png");
  mode(1);
  click("multiplierD");
  click("removeKey");
  click("inputTypeKey");
  ASSERT_TRUE(testing::waitUntil([&] { return visible("digit1") != nullptr; }));

  typeKeys("161");
  ASSERT_TRUE(testing::waitUntil([&] { return currentName() == "Bob" || dialogShown("atDoubleDialog"); }));
  if (dialogShown("atDoubleDialog")) click("atDouble0");
  settledOn("Bob");
  typeKeys("41");
  settledOn("Annika");
  typeKeys("40");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("checkoutDialog"); }));
  click("checkoutDarts2");
  click("checkoutOnDouble1");
  screenshot("x01-checkout-dialog.png");
  click("checkoutConfirm");
  settledOn("Bob");
  typeKeys("140");
  settledOn("Annika");
  typeKeys("180");
  settledOn("Bob");
  typeKeys("0");
  settledOn("Annika");
  typeKeys("81");
  settledOn("Bob");
  typeKeys("0");
  settledOn("Annika");
  typeKeys("40");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("checkoutDialog"); }));
  click("checkoutOnDouble1");
  click("checkoutDarts1");
  click("checkoutConfirm");
  ASSERT_TRUE(testing::waitUntil([&] { return dialogShown("finishedDialog") && face_->saved(); }));
  screenshot("x01-finished.png");
}

}  // namespace
}  // namespace qv
