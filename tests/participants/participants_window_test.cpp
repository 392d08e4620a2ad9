#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "l10n/l10n.h"
#include "tests/participants/participants_window_fixture.h"

namespace qv {
namespace {

using testing::qmlProblems;

// A new user's road through the whole app in a window: players and a team made through their
// dialogs, then an X01 match set up and started. With QUORVEL_SCREENSHOT_DIR set (under a real
// display) it also writes the screens it passes as PNG files.
class ParticipantsWindowTest : public testing::ParticipantsWindowFixture {};

TEST_F(ParticipantsWindowTest, FromAnEmptyAppToAStartedX01Match) {
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Anna", "Bob", "Carl", "Dan", "Eve"}) createPlayer(name);
  screenshot("participants-players.png");

  showTab(1);
  createTeam("AnnaBob", {"Anna", "Bob"}, "team-dialog.png");
  createTeam("AnnaCarl", {"Anna", "Carl"});
  showTab(2);
  screenshot("participants-bots.png");

  go("/game");
  ASSERT_NE(waitShown("newGameScreen"), nullptr);
  screenshot("new-game.png");
  pressShown("gameCard:x01");
  QQuickItem* setupScreen = waitShown("x01SetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  QObject* setup = setupScreen->property("setup").value<QObject*>();

  QMetaObject::invokeMethod(waitShown("setsField"), "changed", Q_ARG(QString, "3"));
  QMetaObject::invokeMethod(waitShown("legsField"), "changed", Q_ARG(QString, "0"));
  QMetaObject::invokeMethod(waitShown("pointsField"), "activated", Q_ARG(int, 3));
  QMetaObject::invokeMethod(waitShown("winTypeField"), "activated", Q_ARG(int, 0));
  QMetaObject::invokeMethod(waitShown("inputTypeField"), "activated", Q_ARG(int, 1));
  for (const char* toggle : {"doubleInSwitch", "doubleOutSwitch", "twoLegsSwitch"}) flip(toggle);
  ASSERT_TRUE(testing::waitUntil([&] { return setup->property("twoLegsDifference").toBool(); }));
  EXPECT_EQ(setup->property("sets").toInt(), 3);
  EXPECT_EQ(setup->property("legs").toInt(), 1) << "a typed 0 becomes 1";
  EXPECT_EQ(setup->property("points").toInt(), 301);
  EXPECT_EQ(setup->property("winType").toInt(), 0);
  EXPECT_EQ(setup->property("scoreInputType").toInt(), 1);
  EXPECT_TRUE(setup->property("doubleIn").toBool());
  EXPECT_FALSE(setup->property("doubleOut").toBool());

  pressShown("startButton");
  expectToast(qt(english().participantsRequired()));

  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  select("playersTable", "Dan");
  select("playersTable", "Eve");
  showTab(1);
  select("teamsTable", "AnnaBob");
  showTab(2);
  QObject* chooser = participantsFace();
  chooser->setProperty("botLevel", 7);
  flip("addBotSwitch");
  ASSERT_TRUE(testing::waitUntil([&] { return chooser->property("addBot").toBool(); }));
  screenshot("participant-chooser.png");
  pressShown("addToGameButton");
  ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));
  const auto names = [&] { return namesOf(setup); };
  ASSERT_TRUE(testing::waitUntil([&] { return names().size() == 4; }));
  EXPECT_EQ(names(), (QStringList{"AnnaBob", "Dan", "Eve", "Bot Level 7"}));

  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  ASSERT_TRUE(
      testing::waitUntil([&] { return table("playersTable")->property("selectedCount").toInt() == 2; }));
  select("playersTable", "Carl");
  pressShown("addToGameButton");
  expectToast(qt(english().maxPlayersReached(4)));
  select("playersTable", "Carl");
  select("playersTable", "Eve");
  showTab(1);
  select("teamsTable", "AnnaCarl");
  pressShown("addToGameButton");
  ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));
  ASSERT_TRUE(testing::waitUntil([&] { return names().contains("AnnaCarl") && !names().contains("Eve"); }));
  EXPECT_EQ(names(), (QStringList{"AnnaBob", "Dan", "AnnaCarl", "Bot Level 7"}));

  pressShown("startButton");
  expectToast(qt(english().playerAlreadyInTeam("Anna", "AnnaCarl")));
  QMetaObject::invokeMethod(setup, "removeParticipant", Q_ARG(int, 2));
  ASSERT_TRUE(testing::waitUntil([&] { return names().size() == 3; }));
  QMetaObject::invokeMethod(setup, "moveParticipant", Q_ARG(int, 2), Q_ARG(int, 0));
  ASSERT_TRUE(testing::waitUntil([&] { return names() == QStringList{"Bot Level 7", "AnnaBob", "Dan"}; }));
  screenshot("x01-setup-light.png");
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 2));
  screenshot("x01-setup-dark.png");
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));

  pressShown("startButton");
  ASSERT_TRUE(testing::waitUntil([] { return router()->property("currentName").toString() == "X01Match"; }));
  EXPECT_EQ(names(), (QStringList{"Bot Level 7", "AnnaBob", "Dan"}));
  EXPECT_EQ(setup->property("points").toInt(), 301);
  EXPECT_EQ(setup->property("sets").toInt(), 3);
  const QStringList ours = qmlProblems().filter(QRegularExpression("Quorvel/(Participants|Tables)/"));
  EXPECT_TRUE(ours.isEmpty()) << ours.join('\n').toStdString();
}

// The Cricket and Around-the-clock set-up pages on the same road: every setting changed, people and
// a bot added through the chooser, reordered, the refusals shown, and the match started with them.
TEST_F(ParticipantsWindowTest, CricketAndAroundTheClockSetUpAndStart) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Fay", "Gus", "Hal", "Ivy"}) createPlayer(name);
  showTab(1);
  createTeam("FayGus", {"Fay", "Gus"});
  createTeam("FayHal", {"Fay", "Hal"});

  struct Case {
    const char* card;
    const char* screen;
    const char* matchRoute;
    const char* shot;
    std::function<void(QObject*)> changeSettings;
    std::function<bool(QObject*)> changed;
  };
  const Case cases[] = {
      {"gameCard:cricket", "cricketSetupScreen", "CricketMatch", "cricket-setup.png",
       [](QObject*) {
         QMetaObject::invokeMethod(waitShown("targetNumbersField"), "selectionChanged",
                                   Q_ARG(QVariant, QVariant(QStringList{"20", "19", "25"})));
       },
       [](QObject* setup) {
         return setup->property("enabledTargetNumbers").toStringList() == QStringList({"19", "20", "25"});
       }},
      {"gameCard:aroundTheClock", "atcSetupScreen", "AtcMatch", "atc-setup.png",
       [](QObject*) {
         flip("oneDartPerDoubleSwitch");
         QMetaObject::invokeMethod(waitShown("targetModeField"), "activated", Q_ARG(int, 2));
       },
       [](QObject* setup) {
         return !setup->property("oneDartPerDouble").toBool() && setup->property("targetMode").toInt() == 2;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    go("/game");
    pressShown(QString::fromLatin1(c.card));
    QQuickItem* setupScreen = waitShown(QString::fromLatin1(c.screen));
    ASSERT_NE(setupScreen, nullptr);
    QObject* setup = setupScreen->property("setup").value<QObject*>();

    QMetaObject::invokeMethod(waitShown("setsField"), "changed", Q_ARG(QString, "2"));
    QMetaObject::invokeMethod(waitShown("legsField"), "changed", Q_ARG(QString, "0"));
    QMetaObject::invokeMethod(waitShown("winTypeField"), "activated", Q_ARG(int, 0));
    c.changeSettings(setup);
    ASSERT_TRUE(testing::waitUntil([&] { return c.changed(setup) && setup->property("sets").toInt() == 2; }));
    EXPECT_EQ(setup->property("legs").toInt(), 1) << "a typed 0 becomes 1";
    EXPECT_EQ(setup->property("winType").toInt(), 0);

    pressShown("startButton");
    expectToast(qt(english().participantsRequired()));

    pressShown("addParticipantsButton");
    ASSERT_NE(waitShown("participantsScreen"), nullptr);
    select("playersTable", "Ivy");
    showTab(1);
    select("teamsTable", "FayGus");
    select("teamsTable", "FayHal");
    showTab(2);
    QObject* chooser = participantsFace();
    chooser->setProperty("botLevel", 9);
    flip("addBotSwitch");
    ASSERT_TRUE(testing::waitUntil([&] { return chooser->property("addBot").toBool(); }));
    pressShown("addToGameButton");
    ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));
    ASSERT_TRUE(testing::waitUntil([&] { return namesOf(setup).size() == 4; }));
    EXPECT_EQ(namesOf(setup), (QStringList{"FayGus", "FayHal", "Ivy", "Bot Level 9"}));
    // Four rows overflow the page at 1280x800: it scrolls to bring the card's buttons back in view.
    for (const char* button : {"addParticipantsButton", "shuffleButton"}) {
      EXPECT_TRUE(testing::waitUntil([&] { return wholeIn(waitShown(button), waitShown("setupScroller")); }))
          << button;
    }
    EXPECT_TRUE(wholeIn(waitShown("startButton"), window_->contentItem()));

    pressShown("startButton");
    expectToast(qt(english().playerAlreadyInTeam("Fay", "FayHal")));
    QMetaObject::invokeMethod(setup, "removeParticipant", Q_ARG(int, 1));
    ASSERT_TRUE(testing::waitUntil([&] { return namesOf(setup).size() == 3; }));
    QMetaObject::invokeMethod(setup, "moveParticipant", Q_ARG(int, 2), Q_ARG(int, 0));
    ASSERT_TRUE(testing::waitUntil([&] {
      return namesOf(setup) == QStringList({"Bot Level 9", "FayGus", "Ivy"});
    }));
    screenshot(c.shot);

    pressShown("startButton");
    ASSERT_TRUE(
        testing::waitUntil([&] { return router()->property("currentName").toString() == c.matchRoute; }));
    EXPECT_EQ(namesOf(setup), (QStringList{"Bot Level 9", "FayGus", "Ivy"}));
    EXPECT_TRUE(c.changed(setup));
    EXPECT_EQ(setup->property("sets").toInt(), 2);

    goLeavingMatch("/game");
    ASSERT_TRUE(testing::waitUntil([] { return router()->property("currentName").toString() == "NewGame"; }));
  }
  const QStringList ours = qmlProblems().filter(QRegularExpression("Quorvel/(Participants|Tables)/"));
  EXPECT_TRUE(ours.isEmpty()) << ours.join('\n').toStdString();
}

// The bots tab of a chooser opened on a game that holds a level-7 bot tells what level 7 can do, not
// level 1: X01 its average and checkout rate, Around the clock its hit rate; Cricket tells nothing of
// any level and says so.
TEST_F(ParticipantsWindowTest, TheBotsTabOfAGameWithABotShowsThatBotsLevel) {
  const struct {
    const char* card;
    const char* screen;
    QStringList values;
  } cases[] = {
      {"gameCard:x01", "x01SetupScreen", {"51.0", "38%"}},
      {"gameCard:aroundTheClock", "atcSetupScreen", {"32%"}},
      {"gameCard:cricket", "cricketSetupScreen", {}},
  };
  const auto shownTexts = [](const QString& name) {
    QStringList texts;
    for (QQuickItem* item : testing::itemsNamed(rootItem(), name)) {
      if (item->isVisible()) texts << item->property("text").toString();
    }
    return texts;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    goLeavingMatch("/game");
    pressShown(QString::fromLatin1(c.card));
    QQuickItem* setupScreen = waitShown(QString::fromLatin1(c.screen));
    ASSERT_NE(setupScreen, nullptr);
    QObject* setup = setupScreen->property("setup").value<QObject*>();
    pressShown("addParticipantsButton");
    ASSERT_NE(waitShown("participantsScreen"), nullptr);
    showTab(2);
    participantsFace()->setProperty("botLevel", 7);
    flip("addBotSwitch");
    ASSERT_TRUE(testing::waitUntil([] { return participantsFace()->property("addBot").toBool(); }));
    pressShown("addToGameButton");
    ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));
    ASSERT_TRUE(testing::waitUntil([&] { return namesOf(setup).contains("Bot Level 7"); }));

    pressShown("addParticipantsButton");
    ASSERT_NE(waitShown("participantsScreen"), nullptr);
    showTab(2);
    EXPECT_EQ(participantsFace()->property("botLevel").toInt(), 7);
    ASSERT_TRUE(testing::waitUntil([] { return shown("botName") != nullptr; }));
    EXPECT_EQ(shown("botName")->property("text").toString(), "Bot Level 7");
    EXPECT_EQ(shownTexts("botInfoValue"), c.values);
    EXPECT_EQ(shownTexts("botInfoNote"),
              c.values.isEmpty() ? QStringList{qt(english().botSkillDetailsHint())} : QStringList{});
    closePopups();
  }
}

// The Cricket target picker opens with its Confirm whole in view, below options that scroll on
// their own; Escape closes it as a press outside does, with nothing applied and the page still
// there. With QUORVEL_SCREENSHOT_DIR set it writes the open picker.
TEST_F(ParticipantsWindowTest, TheTargetPickerKeepsConfirmInViewAndEscapeClosesIt) {
  window_->requestActivate();
  goLeavingMatch("/game");
  pressShown("gameCard:cricket");
  QQuickItem* setupScreen = waitShown("cricketSetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  QObject* setup = setupScreen->property("setup").value<QObject*>();
  const QStringList before = setup->property("enabledTargetNumbers").toStringList();
  QQuickItem* field = waitShown("targetNumbersField");
  ASSERT_NE(field, nullptr);
  auto* menu = field->findChild<QObject*>("multiSelectMenu");
  ASSERT_NE(menu, nullptr);
  const auto box = [](const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  };

  const struct {
    const char* what;
    std::function<void()> close;
  } cases[] = {
      {"Escape", [] { QTest::keyClick(window_, Qt::Key_Escape); }},
      {"a press outside",
       [&] {
         const QPoint outside = box(field).bottomRight().toPoint() + QPoint(40, 300);
         QTest::mouseClick(window_, Qt::LeftButton, {}, outside);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pressButton(field);
    ASSERT_TRUE(testing::waitUntil([&] { return menu->property("opened").toBool(); }));
    QQuickItem* popup = menu->property("contentItem").value<QQuickItem*>()->parentItem();
    QQuickItem* confirm = testing::itemsNamed(popup, "multiSelectConfirm").value(0);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(box(popup).contains(box(confirm))) << "Confirm lies outside the shown picker";
    EXPECT_TRUE(QRectF(0, 0, window_->width(), window_->height()).contains(box(confirm)));
    screenshot("cricket-target-picker.png");
    // A change that closing must not apply.
    QQuickItem* option = testing::itemsNamed(popup, "option:" + before.first()).value(0);
    ASSERT_NE(option, nullptr);
    pressButton(option);
    c.close();
    EXPECT_TRUE(testing::waitUntil([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(setup->property("enabledTargetNumbers").toStringList(), before);
    EXPECT_EQ(router()->property("currentName").toString(), "Cricket");
  }
}

// The target picker by keyboard alone: Tab and Shift+Tab, Down and Up walk every option and
// Confirm, round and back; Space or Enter on an option ticks or unticks it without applying, and
// Enter on Confirm applies what is ticked and closes the picker.
TEST_F(ParticipantsWindowTest, TheTargetPickerIsUsedByKeyboard) {
  window_->requestActivate();
  ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  goLeavingMatch("/game");
  pressShown("gameCard:cricket");
  QQuickItem* setupScreen = waitShown("cricketSetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  QObject* setup = setupScreen->property("setup").value<QObject*>();
  const QStringList options = setup->property("targetNumbers").toStringList();
  const QStringList before = setup->property("enabledTargetNumbers").toStringList();
  ASSERT_EQ(before.size(), options.size()) << "all targets are chosen at first";
  QQuickItem* field = waitShown("targetNumbersField");
  ASSERT_NE(field, nullptr);
  auto* menu = field->findChild<QObject*>("multiSelectMenu");
  ASSERT_NE(menu, nullptr);
  const auto open = [&] {
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      field->mapToScene(field->boundingRect().center()).toPoint());
    return testing::waitUntil([&] { return menu->property("opened").toBool(); });
  };
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_, key, modifiers);
    testing::processEventsFor(30);
  };
  // What has the focus, as the option's number or "confirm".
  const auto focused = [] {
    const QString name = window_->activeFocusItem() ? window_->activeFocusItem()->objectName() : QString();
    return name == "multiSelectConfirm" ? QStringLiteral("confirm") : name.section(':', 1);
  };
  QStringList round = options;
  round << "confirm";
  QStringList back = options;
  std::reverse(back.begin(), back.end());
  back << "confirm";

  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
  } walks[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
      {"Down", Qt::Key_Down, Qt::NoModifier, true},
      {"Up", Qt::Key_Up, Qt::NoModifier, false},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.what);
    ASSERT_TRUE(open());
    ASSERT_EQ(focused(), "confirm") << "the picker opens on Confirm";
    QStringList reached;
    for (qsizetype step = 0; step < round.size(); ++step) {
      press(walk.key, walk.modifiers);
      reached << focused();
    }
    EXPECT_EQ(reached, walk.forward ? round : back);
    EXPECT_TRUE(menu->property("opened").toBool());
    press(Qt::Key_Escape);
    ASSERT_TRUE(testing::waitUntil([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(setup->property("enabledTargetNumbers").toStringList(), before);
  }

  // Space unticks the first option and Enter the second; Space ticks the first again; Enter on
  // Confirm applies.
  ASSERT_TRUE(open());
  const auto ticked = [&] {
    QStringList out = menu->property("ticked").toStringList();
    out.sort();
    return out;
  };
  press(Qt::Key_Tab);
  ASSERT_EQ(focused(), options[0]);
  const struct {
    Qt::Key key;
    int option;
    QStringList unticked;
  } toggles[] = {
      {Qt::Key_Space, 0, {options[0]}},
      {Qt::Key_Return, 1, {options[0], options[1]}},
      {Qt::Key_Space, 0, {options[1]}},
  };
  for (const auto& toggle : toggles) {
    while (focused() != options[toggle.option]) press(toggle.option == 0 ? Qt::Key_Up : Qt::Key_Down);
    press(toggle.key);
    QStringList expected = options;
    for (const QString& option : toggle.unticked) expected.removeAll(option);
    expected.sort();
    EXPECT_EQ(ticked(), expected) << options[toggle.option].toStdString();
    EXPECT_TRUE(menu->property("opened").toBool());
    EXPECT_EQ(setup->property("enabledTargetNumbers").toStringList(), before) << "nothing applied yet";
  }
  screenshot("cricket-target-picker-keys.png");
  while (focused() != "confirm") press(Qt::Key_Down);
  press(Qt::Key_Return);
  EXPECT_TRUE(testing::waitUntil([&] { return !menu->property("visible").toBool(); }));
  QStringList applied = options;
  applied.removeAll(options[1]);
  EXPECT_TRUE(testing::waitUntil([&] {
    return setup->property("enabledTargetNumbers").toStringList() == applied;
  })) << setup->property("enabledTargetNumbers").toStringList().join(' ').toStdString();
  EXPECT_EQ(router()->property("currentName").toString(), "Cricket");
}

// The team dialog's name message follows the name: Enter with no name asks for one, and the first
// letter typed takes the message away; clearing the name brings it back.
TEST_F(ParticipantsWindowTest, TheTeamDialogsNameMessageGoesOnceANameIsTyped) {
  window_->requestActivate();
  ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  showTab(1);
  openNewDialog();
  const auto nameError = [] {
    QQuickItem* label = shown("nameError");
    return label ? label->property("text").toString() : QString();
  };
  QTest::keyClick(window_, Qt::Key_Return);
  ASSERT_TRUE(testing::waitUntil([&] { return nameError() == "Team name is required"; }))
      << nameError().toStdString();
  QTest::keyClick(window_, Qt::Key_Z);
  EXPECT_TRUE(testing::waitUntil([&] { return nameError().isEmpty(); })) << nameError().toStdString();
  screenshot("team-dialog-name-typed.png");
  QTest::keyClick(window_, Qt::Key_Backspace);
  EXPECT_TRUE(testing::waitUntil([&] { return nameError() == "Team name is required"; }))
      << nameError().toStdString();
  QTest::keyClick(window_, Qt::Key_Escape);
}

// The refusal of a player who is also in a chosen team opens with the Latin name: in Arabic the
// line still reads right to left, names first.
TEST_F(ParticipantsWindowTest, ATeamMembersRefusalReadsRightToLeftInArabic) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Jo", "Kai"}) createPlayer(name);
  showTab(1);
  createTeam("JoKai", {"Jo", "Kai"});
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("ar")));
  go("/game");
  pressShown("gameCard:x01");
  ASSERT_NE(waitShown("x01SetupScreen"), nullptr);
  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  select("playersTable", "Jo");
  showTab(1);
  select("teamsTable", "JoKai");
  pressShown("addToGameButton");

  const QString message =
      QString(QChar(0x200F)) + QStringLiteral("Jo ") + qt(lookupL10n(Locale("ar"))->alreadyInTeam());
  EXPECT_TRUE(testing::waitUntil([&] { return toast()->property("visible").toBool(); }));
  EXPECT_EQ(toast()->property("message").toString(), message);
  EXPECT_TRUE(toast()->property("message").toString().isRightToLeft());
  screenshot("participants-ar.png");
  // The toast lies above the open chooser sheet: a real tap on its close button reaches it, and
  // the sheet stays open.
  QQuickItem* close = waitShown("statusToastClose");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(window_, Qt::LeftButton, {}, close->mapToScene(close->boundingRect().center()).toPoint());
  EXPECT_TRUE(testing::waitUntil([&] { return !toast()->property("visible").toBool(); }));
  EXPECT_NE(shown("participantsScreen"), nullptr);
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  go("/game");
}

// In Arabic the set-up page mirrors and each setting's label takes its right side, the lines' start, as
// in English it takes the left: the sets, the legs and one dart per double, English in every language,
// as the translated target mode and win type beside them.
TEST_F(ParticipantsWindowTest, SetUpLabelsTakeTheSideOfTheirMirroredPage) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    go("/game");
    pressShown("gameCard:aroundTheClock");
    QQuickItem* screen = waitShown("atcSetupScreen");
    ASSERT_NE(screen, nullptr);
    QList<QQuickItem*> labels = testing::itemsNamed(screen, "settingLabel");
    labels << testing::itemsNamed(screen, "oneDartPerDoubleTitle")
           << testing::itemsNamed(screen, "oneDartPerDoubleNote");
    ASSERT_EQ(labels.size(), 6);
    // Once the page is in and every label drawn.
    QImage drawn;
    ASSERT_TRUE(testing::waitUntil([&] {
      drawn = window_->grabWindow();
      return std::ranges::all_of(labels, [&](QQuickItem* label) {
        return label->isVisible() && testing::inkOffStartSide(drawn, label, mirrored) >= 0;
      });
    }));
    const testing::StartSideReading reading = testing::readFromStartSide(drawn, labels, mirrored);
    EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
    const QStringList& read = reading.texts;
    EXPECT_TRUE(read.contains("SETS") && read.contains("LEGS") && read.contains("ONE DART PER DOUBLE"))
        << read.join(", ").toStdString();
    if (mirrored) screenshot("atc-setup-ar.png");
  }
  go("/game");
}

// In Arabic the pages mirror and each name is drawn beside its avatar, on the row's right as in English
// on its left, whatever the name's script: on the players and the teams pages and among the team
// dialog's members. The add dialogs' name fields start a typed name on that side too, clear of the
// button that clears it.
TEST_F(ParticipantsWindowTest, NamesSitBesideTheirAvatarsAndTypedNamesClearOfTheClearButton) {
  window_->requestActivate();
  ASSERT_TRUE(testing::waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  const QStringList players = {"Lennart", "Lennie"};
  for (const QString& name : players) createPlayer(name);
  showTab(1);
  createTeam("LennDuo", players);
  // Once the shown names of `texts` in `within` are all drawn, what they read beside their avatars.
  const auto besideAvatars = [&](const char* within, const QStringList& texts, bool mirrored) {
    testing::StartSideReading reading;
    testing::waitUntil([&] {
      QList<QQuickItem*> names;
      QQuickItem* root = shown(within);
      if (root == nullptr) return false;
      for (QQuickItem* item : testing::itemsNamed(root, "rowName")) {
        if (item->isVisible() && texts.contains(item->property("text").toString())) names << item;
      }
      reading = testing::readBesideAvatars(window_->grabWindow(), names, mirrored);
      return names.size() == texts.size() && reading.off.isEmpty();
    });
    QStringList read = reading.texts;
    read.sort();
    EXPECT_EQ(read.join(", ").toStdString(), texts.join(", ").toStdString()) << within;
    return reading;
  };
  // Where the field draws the typed name: on its text's line, beside the clear button, from the
  // field's start, the page's side, and not up to the button.
  const auto expectTypedClearOfButton = [&](bool mirrored) {
    QQuickItem* field = shown("nameField");
    ASSERT_NE(field, nullptr);
    type("nameField", "Lena");
    QQuickItem* clear = nullptr;
    ASSERT_TRUE(testing::waitUntil([&] { return (clear = shown("clearNameButton")) != nullptr; }));
    const QRectF box = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
    const QRectF button = clear->mapRectToScene(QRectF(0, 0, clear->width(), clear->height()));
    // The line's glyphs, above the field's underline, beside the button: its side is the line's far end.
    const QRectF line(QPointF(mirrored ? button.right() : box.left(), button.center().y() - 7),
                      QPointF(mirrored ? box.right() : button.left(), button.center().y() + 7));
    testing::InkColumns ink;
    const auto fromStart = [&] {
      return mirrored ? int(box.right()) - 1 - ink.right : ink.left - int(box.left());
    };
    const auto toButton = [&] {
      return mirrored ? ink.left - int(button.right()) : int(button.left()) - 1 - ink.right;
    };
    testing::waitUntil([&] {
      ink = testing::inkColumns(window_->grabWindow(), line);
      return !ink.empty() && fromStart() <= 4 && toButton() > 2;
    });
    EXPECT_FALSE(ink.empty());
    EXPECT_LE(fromStart(), 4) << "Lena drawn from " << ink.left << " to " << ink.right << " in " << box.left()
                              << " to " << box.right();
    EXPECT_GT(toButton(), 2) << "Lena drawn from " << ink.left << " to " << ink.right << ", the button from "
                             << button.left() << " to " << button.right();
    QTest::keyClick(window_, Qt::Key_Escape);
    ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
  };
  // Only the rows of this test, wherever earlier ones put theirs: the search of the shown tab.
  const auto search = [&] {
    QQuickItem* field = waitShown("searchField");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QString());
    type("searchField", "Lenn");
  };
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    go("/participants");
    ASSERT_NE(waitShown("participantsScreen"), nullptr);
    showTab(0);
    search();
    testing::StartSideReading reading = besideAvatars("participantsScreen", players, mirrored);
    EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
    if (mirrored) screenshot("players-ar.png");
    openNewDialog();
    ASSERT_NO_FATAL_FAILURE(expectTypedClearOfButton(mirrored));

    showTab(1);
    search();
    reading = besideAvatars("participantsScreen", {"LennDuo"}, mirrored);
    EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
    QQuickItem* row = waitShown("participantRow:LennDuo");
    ASSERT_NE(row, nullptr);
    pressButton(testing::itemsNamed(row, "editButton").value(0));
    ASSERT_NE(waitShown("memberSearchField"), nullptr);
    reading = besideAvatars("membersList", players, mirrored);
    EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
    QTest::keyClick(window_, Qt::Key_Escape);
    ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
    openNewDialog();
    ASSERT_NO_FATAL_FAILURE(expectTypedClearOfButton(mirrored));
  }
  go("/game");
}

// A control's tooltip, as its page gives it: its own placed tooltip, else the shared one.
QString tooltipOf(QQuickItem* item) {
  if (item == nullptr) return QStringLiteral("(none)");
  for (QObject* child : item->children()) {
    if (child->inherits("QQuickToolTip")) return child->property("text").toString();
    // A tooltip made only once it is first asked for.
    if (QString::fromLatin1(child->metaObject()->className()).startsWith("HoverToolTip"))
      return child->property("text").toString();
  }
  return QQmlProperty(item, "ToolTip.text", qmlContext(item)).read().toString();
}

// The set-up rows as a user moves them: a drag by whole rows sends the row there, a short one keeps
// it, and the remove button takes the row out of the game.
TEST_F(ParticipantsWindowTest, SetUpRowsMoveWhereTheyAreDraggedAndGoByTheirRemoveButton) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Kim", "Lou", "Max"}) createPlayer(name);
  go("/game");
  pressShown("gameCard:x01");
  QQuickItem* setupScreen = waitShown("x01SetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  QObject* setup = setupScreen->property("setup").value<QObject*>();
  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Kim", "Lou", "Max"}) select("playersTable", name);
  pressShown("addToGameButton");
  ASSERT_TRUE(testing::waitUntil([&] { return namesOf(setup) == QStringList({"Kim", "Lou", "Max"}); }));
  // The closing sheet's veil takes the presses.
  ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));

  // Drags the row of `name` by `rows` row heights, in small steps as a hand does.
  const auto drag = [&](const QString& name, double rows) {
    waitDrawn();
    QQuickItem* row = waitShown("reorderRow:" + name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    const QPoint from = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    const int by = int(rows * row->property("rowHeight").toDouble());
    QTest::mousePress(window_, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(window_, from + QPoint(0, by * step / 10));
      testing::processEventsFor(10);
    }
    QTest::mouseRelease(window_, Qt::LeftButton, {}, from + QPoint(0, by));
    testing::processEventsFor(50);
  };
  struct Move {
    const char* row;
    double rows;
    QStringList order;
  };
  const Move moves[] = {
      {"Kim", 1.0, {"Lou", "Kim", "Max"}},
      {"Max", -2.0, {"Max", "Lou", "Kim"}},
      {"Lou", 0.3, {"Max", "Lou", "Kim"}},
      {"Max", 5.0, {"Lou", "Kim", "Max"}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(std::string(m.row) + " by " + std::to_string(m.rows));
    drag(m.row, m.rows);
    EXPECT_TRUE(testing::waitUntil([&] { return namesOf(setup) == m.order; }))
        << namesOf(setup).join(' ').toStdString();
  }
  QQuickItem* kim = waitShown("reorderRow:Kim");
  ASSERT_NE(kim, nullptr);
  pressButton(testing::itemsNamed(kim, "removeButton").value(0));
  EXPECT_TRUE(testing::waitUntil([&] { return namesOf(setup) == QStringList({"Lou", "Max"}); }));
}

// A row goes where the pointer lets it go, over the top or the bottom of another row's card and
// across the gaps the list leaves between rows, however few of the moves on the way were handled
// before the release: a slow frame handles one move and then the release, far from it.
TEST_F(ParticipantsWindowTest, ASetUpRowLetGoOverAnotherRowTakesItsPlace) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  const QStringList names{"Nia", "Oto", "Rui", "Sol"};
  for (const QString& name : names) createPlayer(name);
  go("/game");
  pressShown("gameCard:x01");
  QQuickItem* setupScreen = waitShown("x01SetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  QObject* setup = setupScreen->property("setup").value<QObject*>();
  // The page keeps the participants an earlier test left on it.
  while (!namesOf(setup).isEmpty()) QMetaObject::invokeMethod(setup, "removeParticipant", Q_ARG(int, 0));
  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const QString& name : names) select("playersTable", name);
  pressShown("addToGameButton");
  ASSERT_TRUE(testing::waitUntil([&] { return namesOf(setup) == names; }));
  // The closing sheet's veil takes the presses.
  ASSERT_TRUE(testing::waitUntil([] { return shown("participantsScreen") == nullptr; }));

  struct Drop {
    const char* row;
    const char* onto;
    double at;
    Hand hand;
    QStringList order;
  };
  const Drop drops[] = {
      {"Sol", "Oto", 0.1, Hand::Steady, {"Nia", "Sol", "Oto", "Rui"}},
      {"Nia", "Oto", 0.95, Hand::Steady, {"Sol", "Oto", "Nia", "Rui"}},
      {"Rui", "Oto", 0.1, Hand::FasterThanFrames, {"Sol", "Rui", "Oto", "Nia"}},
      {"Sol", "Oto", 0.95, Hand::OneMoveThenFar, {"Rui", "Oto", "Sol", "Nia"}},
      {"Nia", "Rui", 0.1, Hand::OneMoveThenFar, {"Nia", "Rui", "Oto", "Sol"}},
      {"Oto", "Oto", 0.9, Hand::OneMoveThenFar, {"Nia", "Rui", "Oto", "Sol"}},
  };
  for (const Drop& d : drops) {
    SCOPED_TRACE(std::string(d.row) + " onto " + d.onto + " at " + std::to_string(d.at));
    dropRow(d.row, d.onto, d.at, d.hand);
    EXPECT_TRUE(testing::waitUntil([&] { return namesOf(setup) == d.order; }))
        << namesOf(setup).join(' ').toStdString();
  }
}

// The team dialog's members move as the set-up rows do, in a list that scrolls under them.
TEST_F(ParticipantsWindowTest, ATeamMemberLetGoOverAnotherTakesItsPlace) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  const QStringList names{"Tia", "Ugo", "Val"};
  for (const QString& name : names) createPlayer(name);
  showTab(1);
  openNewDialog();
  type("nameField", "Trio");
  for (const QString& member : names) {
    type("memberSearchField", member.left(2));
    const QString suggestion = QStringLiteral("suggestion:") + member;
    ASSERT_NE(waitShown(suggestion), nullptr);
    pressShown(suggestion);
  }
  QQuickItem* list = waitShown("membersList");
  ASSERT_NE(list, nullptr);
  QObject* members = list->property("model").value<QObject*>();
  ASSERT_TRUE(testing::waitUntil([&] { return namesIn(members) == names; }))
      << namesIn(members).join(' ').toStdString();

  dropRow("Tia", "Ugo", 0.9, Hand::OneMoveThenFar);
  EXPECT_TRUE(testing::waitUntil(
      [&] {
        return namesIn(members) == QStringList({"Ugo", "Tia", "Val"});
      },
      1000))
      << namesIn(members).join(' ').toStdString();
  dropRow("Val", "Ugo", 0.1, Hand::Steady);
  EXPECT_TRUE(testing::waitUntil(
      [&] {
        return namesIn(members) == QStringList({"Val", "Ugo", "Tia"});
      },
      1000))
      << namesIn(members).join(' ').toStdString();
  QMetaObject::invokeMethod(waitShown("cancelButton"), "clicked");
  ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
}

// Each control says what it does: the set-up row's remove button removes from the game, a team
// member's from the team, a name field's clear button clears the name, a search field's the search,
// and a statistics chooser's game tab names its game (its label may be cut).
TEST_F(ParticipantsWindowTest, EachControlsTooltipSaysWhatItDoes) {
  goLeavingMatch("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  for (const char* name : {"Ola", "Pia"}) createPlayer(name);
  go("/game");
  pressShown("gameCard:x01");
  QQuickItem* setupScreen = waitShown("x01SetupScreen");
  ASSERT_NE(setupScreen, nullptr);
  pressShown("addParticipantsButton");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  select("playersTable", "Ola");
  pressShown("addToGameButton");
  QQuickItem* row = waitShown("reorderRow:Ola");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(tooltipOf(testing::itemsNamed(row, "removeButton").value(0)), "Remove from game");

  go("/participants");
  ASSERT_NE(waitShown("participantsScreen"), nullptr);
  openNewDialog();
  type("nameField", "Q");
  EXPECT_EQ(tooltipOf(waitShown("clearNameButton")), "Clear name") << "the player dialog";
  QMetaObject::invokeMethod(waitShown("cancelButton"), "clicked");
  ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));
  EXPECT_EQ(tooltipOf(testing::itemsNamed(waitShown("participantsScreen"), "clearSearchButton").value(0)),
            "Clear search");

  showTab(1);
  openNewDialog();
  type("nameField", "Q");
  type("memberSearchField", "Ol");
  ASSERT_NE(waitShown("suggestion:Ola"), nullptr);
  pressShown("suggestion:Ola");
  QQuickItem* member = waitShown("reorderRow:Ola");
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(tooltipOf(testing::itemsNamed(member, "removeButton").value(0)), "Remove from team");
  EXPECT_EQ(tooltipOf(waitShown("clearNameButton")), "Clear name") << "the team dialog";
  QMetaObject::invokeMethod(waitShown("cancelButton"), "clicked");
  ASSERT_TRUE(testing::waitUntil([] { return shown("nameField") == nullptr; }));

  go("/participants-agg-stats");
  QQuickItem* tabs = waitShown("gameSideTabs");
  ASSERT_NE(tabs, nullptr);
  const QStringList games = {"X01", "Cricket", "Around the Clock"};
  for (int i = 0; i < games.size(); ++i) {
    QQuickItem* tab = testing::itemsNamed(tabs, QStringLiteral("tab:%1").arg(i)).value(0);
    EXPECT_EQ(tooltipOf(tab), games[i]);
    QQuickItem* label = testing::itemsNamed(tab, "tabLabel").value(0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("maximumLineCount").toInt(), 2) << games[i].toStdString();
  }
}

}  // namespace
}  // namespace qv
