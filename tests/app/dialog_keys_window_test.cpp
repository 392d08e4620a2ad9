#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QJSValue>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <string>
#include <functional>

#include "engines/controllers/x01_game_controller.h"
#include "screens/game/x01_match_face.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/x01_match_driver.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::waitUntil;

// A dialog or sheet as the test follows it: a Controls popup, or an item over the page.
struct Shown {
  QPointer<QObject> popup;
  QPointer<QQuickItem> frame;

  QQuickItem* root() const {
    if (popup) {
      auto* content = popup->property("contentItem").value<QQuickItem*>();
      return content != nullptr ? content->parentItem() : nullptr;
    }
    return frame.data();
  }
  bool isShown() const { return popup ? popup->property("visible").toBool() : frame && frame->isVisible(); }
};

bool within(const QQuickItem* item, const QQuickItem* root) {
  for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
    if (at == root) return true;
  }
  return false;
}

// The whole app in its window, walked with the keyboard as a user without a mouse would: the home
// page's cards, then every kind of dialog and sheet, each opened as the app opens it.
class DialogKeysWindowTest : public testing::MatchWindowFixture<X01GameController, X01MatchFace> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MatchWindowFixture::SetUp());
    window_->requestActivate();
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  }

  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_, key, modifiers);
    testing::processEventsFor(30);
  }
  QQuickItem* focused() const { return window_->activeFocusItem(); }
  // Whether the focus ring shows, around the focused item.
  bool ringAroundFocus() const {
    auto* ring = window_->findChild<QQuickItem*>("focusRing");
    QQuickItem* item = focused();
    if (ring == nullptr || item == nullptr || !ring->isVisible()) return false;
    const QRectF around = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    return around.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
  }
  Shown routerDialog(const char* type) {
    int id = 0;
    QMetaObject::invokeMethod(router(), "openDialog", Q_RETURN_ARG(int, id), Q_ARG(QString, QString(type)),
                              Q_ARG(QVariant, QVariant()), Q_ARG(QJSValue, QJSValue()));
    EXPECT_GT(id, 0) << type;
    return frameOfType(type);
  }
  Shown frameOfType(const char* type) {
    Shown shown;
    EXPECT_TRUE(waitUntil([&] {
      return (shown.frame = testing::shownOfType(window_->contentItem(), type)) != nullptr;
    })) << type;
    return shown;
  }
  Shown pageFrame(const char* name) {
    Shown shown{nullptr, page_->findChild<QQuickItem*>(name)};
    EXPECT_TRUE(waitUntil([&] { return shown.frame && shown.frame->isVisible(); })) << name;
    return shown;
  }
  Shown pagePopup(const char* name) {
    Shown shown{page_->findChild<QObject*>(name), nullptr};
    EXPECT_TRUE(waitUntil([&] { return shown.popup && shown.popup->property("opened").toBool(); })) << name;
    return shown;
  }
  bool popRoute() {
    bool done = false;
    QMetaObject::invokeMethod(router(), "pop", Q_RETURN_ARG(bool, done), Q_ARG(QVariant, QVariant()));
    return done;
  }
  void visit(int points) {
    ASSERT_TRUE(waitUntil([&] { return !face_->locked(); }));
    for (int typed = 0; const QChar digit : QString::number(points)) {
      typed = typed * 10 + digit.digitValue();
      QMetaObject::invokeMethod(face_, "enterTypedDigit", Q_ARG(int, digit.digitValue()));
      ASSERT_TRUE(waitUntil([&] { return face_->typedNumber() == typed; }));
    }
    QMetaObject::invokeMethod(face_, "submitTypedVisit");
  }
};

TEST_F(DialogKeysWindowTest, TabReachesTheHomeCardsAndEnterOpensOne) {
  QMetaObject::invokeMethod(router(), "replace", Q_ARG(QString, QStringLiteral("Root")));
  ASSERT_TRUE(waitUntil([] { return router()->property("currentName").toString() == "Root"; }));
  testing::processEventsFor(300);
  for (int tab = 0; tab < 30 && !(focused() && focused()->objectName() == "homeCard"); ++tab)
    press(Qt::Key_Tab);
  ASSERT_TRUE(focused() && focused()->objectName() == "homeCard");
  EXPECT_TRUE(ringAroundFocus());
  const int depth = router()->property("depth").toInt();
  press(Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return router()->property("depth").toInt() == depth + 1; }));
  ASSERT_TRUE(popRoute());
}

// Each dialog opens with the focus on its first field or default button (or, when a stray Enter
// must choose nothing, on itself or on no choice); Tab and Backtab keep the focus inside with the
// ring around it; then Escape cancels it, or does nothing where only its own choices may close it,
// and Enter presses its default button.
TEST_F(DialogKeysWindowTest, DialogsAndSheetsAnswerTheKeyboard) {
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  QMetaObject::invokeMethod(router(), "replace", Q_ARG(QString, QStringLiteral("Root")));
  ASSERT_TRUE(waitUntil([] { return !settings()->property("showTutorial").toBool(); }));

  const auto named = [](const char* name) {
    return [name](const QQuickItem* item, const Shown&) { return item->objectName() == QLatin1String(name); };
  };
  const auto inside = [](const QQuickItem* item, const Shown& shown) { return within(item, shown.root()); };
  const auto itself = [](const QQuickItem* item, const Shown& shown) { return item == shown.frame; };
  QAbstractItemModel* players = nullptr;
  int stored = 0;  // players earlier tests of the process left in the store
  const int palette = settings()->property("themePalette").toInt();

  struct Case {
    const char* what;
    std::function<Shown()> open;
    std::function<bool(const QQuickItem*, const Shown&)> startsOn;
    Qt::Key key;
    bool closes;
    std::function<void()> after;
  };
  const Case cases[] = {
      {"palette sheet, Escape", [&] { return routerDialog("PalettePickerSheet"); },
       [](const QQuickItem* item, const Shown&) { return item->property("selected").toBool(); },
       Qt::Key_Escape, true, [&] { EXPECT_EQ(settings()->property("themePalette").toInt(), palette); }},
      {"new player dialog, Escape",
       [&] {
         pushPage("Participants", QVariant(), "participantsScreen");
         players = qobject_cast<QAbstractItemModel*>(
             page_->property("participants").value<QObject*>()->property("playersTable").value<QObject*>());
         EXPECT_TRUE(waitUntil([&] { return !players->property("isLoading").toBool(); }));
         stored = players->rowCount();
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
         return pagePopup("playerDialog");
       },
       named("nameField"), Qt::Key_Escape, true, [&] { EXPECT_EQ(players->rowCount(), stored); }},
      {"new player dialog, a name and Enter",
       [&] {
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
         Shown shown = pagePopup("playerDialog");
         waitUntil([&] { return focused() && focused()->objectName() == "nameField"; });
         for (char c : std::string("Zed")) QTest::keyClick(window_, c);
         return shown;
       },
       named("nameField"), Qt::Key_Return, true,
       [&] { EXPECT_TRUE(waitUntil([&] { return players->rowCount() == stored + 1; })); }},
      {"new team dialog, Escape",
       [&] {
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 1), Q_ARG(QVariant, -1));
         return pagePopup("teamDialog");
       },
       named("nameField"), Qt::Key_Escape, true, nullptr},
      {"delete players question, Escape",
       [&] {
         QMetaObject::invokeMethod(page_->property("participants").value<QObject*>(),
                                   "deleteConfirmationNeeded", Q_ARG(int, 0), Q_ARG(int, 1),
                                   Q_ARG(QStringList, QStringList()));
         return pagePopup("removeParticipantsDialog");
       },
       named("confirmButton"), Qt::Key_Escape, true, [&] { EXPECT_EQ(players->rowCount(), stored + 1); }},
      {"delete games question, Escape",
       [&] {
         pushPage("Games", QVariant(), "gamesListScreen");
         QMetaObject::invokeMethod(page_->findChild<QObject*>("deleteGamesDialog"), "open");
         return pagePopup("deleteGamesDialog");
       },
       named("confirmButton"), Qt::Key_Escape, true, nullptr},
      {"X01 score log, Escape",
       [&] {
         X01ParticipantsAdded ann;
         ann.participants.emplace_back(IX01Participant(testing::x01Player("Ann")));
         startMatch("X01Match", "x01MatchPage", std::move(ann),
                    X01SettingsChanged{
                        X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 101})},
                    X01MatchStartRequested{});
         click("scoreLogButton");
         return pagePopup("scoreLogSheet");
       },
       inside, Qt::Key_Escape, true, nullptr},
      {"X01 match settings, Escape",
       [&] {
         click("matchSettingsButton");
         return pagePopup("matchSettingsSheet");
       },
       inside, Qt::Key_Escape, true, nullptr},
      {"X01 play order, Escape",
       [&] {
         click("playOrderButton");
         return pagePopup("playOrderSheet");
       },
       inside, Qt::Key_Escape, true, nullptr},
      {"leave question, Escape stays on the page",
       [&] {
         EXPECT_TRUE(popRoute());
         return frameOfType("LeaveGameDialog");
       },
       inside, Qt::Key_Escape, true,
       [&] { EXPECT_EQ(router()->property("currentName").toString(), QStringLiteral("X01Match")); }},
      {"darts-at-double question, Escape does nothing",
       [&] {
         visit(61);
         return pageFrame("atDoubleDialog");
       },
       named("noChoice"), Qt::Key_Escape, false,
       [&] {
         // Answered by its own choice.
         click(visible("atDoubleConfirm") != nullptr ? "atDoubleConfirm" : "atDouble0");
       }},
      {"checkout question, Escape does nothing",
       [&] {
         visit(40);
         return pageFrame("checkoutDialog");
       },
       named("noChoice"), Qt::Key_Escape, false, nullptr},
      {"checkout question, Enter while unanswered does nothing", [&] { return pageFrame("checkoutDialog"); },
       inside, Qt::Key_Return, false,
       [&] {
         click("checkoutOnDouble1");
         click("checkoutDarts1");
       }},
      {"checkout question answered, Enter submits", [&] { return pageFrame("checkoutDialog"); }, inside,
       Qt::Key_Return, true, nullptr},
      {"match won, Escape does nothing", [&] { return pageFrame("finishedDialog"); }, itself, Qt::Key_Escape,
       false,
       [&] {
         press(Qt::Key_Tab);
         EXPECT_EQ(focused()->objectName(), "finishedReplay");
         EXPECT_TRUE(ringAroundFocus());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Shown shown = c.open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return shown.isShown() && shown.root() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return focused() != nullptr && within(focused(), shown.root()); }))
        << (focused() ? focused()->objectName().toStdString() : "no focus");
    EXPECT_TRUE(c.startsOn(focused(), shown)) << focused()->objectName().toStdString();
    QPointer<QQuickItem> start = focused();
    if (c.key != Qt::Key_Return) {
      press(Qt::Key_Tab);
      EXPECT_TRUE(within(focused(), shown.root())) << "Tab left the dialog";
      if (focused() != shown.frame) {
        EXPECT_TRUE(ringAroundFocus());
      }
      press(Qt::Key_Backtab);
      EXPECT_TRUE(within(focused(), shown.root())) << "Backtab left the dialog";
      if (start) start->forceActiveFocus();
    }
    press(c.key);
    if (c.closes) {
      EXPECT_TRUE(waitUntil([&] { return !shown.isShown(); }));
    } else {
      testing::processEventsFor(200);
      EXPECT_TRUE(shown.isShown());
    }
    testing::processEventsFor(300);
    if (c.after) c.after();
    if (HasFatalFailure()) return;
  }
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the team
// dialog in dark mode over its dimmed page.
TEST_F(DialogKeysWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  const int mode = settings()->property("themeMode").toInt();
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 2));
  pushPage("Participants", QVariant(), "participantsScreen");
  QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 1), Q_ARG(QVariant, -1));
  const Shown shown = pagePopup("teamDialog");
  screenshot("team-dialog-dark.png");
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !shown.isShown(); }));
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, mode));
}

}  // namespace
}  // namespace qv
