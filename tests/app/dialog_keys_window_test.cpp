/*
 * Drives the running application's window with synthetic keys and mouse events, and checks where
 * the focus lands, whether the focus ring surrounds it, what closes and what stays open. Three of
 * the tests run tables whose rows share one window: a row opens a surface through a lambda, and
 * later rows build on the players, pages, running match or open dialog that earlier rows left, so
 * their order matters. Shown gives Controls popups and plain items one interface, and the
 * fixture's helpers open or find them. QML reacts asynchronously, so results are mostly polled
 * with waitUntil, and fixed pauses let transitions settle. The remaining tests cover home card
 * navigation, painted button fills and optional screenshots.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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
  // The helpers fill one of the two: pagePopup sets popup, while frameOfType and pageFrame set
  // frame. A QPointer turns null when its object is destroyed, so a dialog deleted after closing
  // reads as not shown instead of leaving a dangling pointer.
  QPointer<QObject> popup;
  QPointer<QQuickItem> frame;

  // For a popup this is the parent of contentItem, the item Controls builds around the whole
  // popup, so a header, footer or button box beside the content counts as inside too. It is null
  // once the popup or its content is gone, which is why callers check it before they compare.
  QQuickItem* root() const {
    if (popup) {
      auto* content = popup->property("contentItem").value<QQuickItem*>();
      return content != nullptr ? content->parentItem() : nullptr;
    }
    return frame.data();
  }
  // Without a popup the answer falls to frame, and when both are null it is false. An item's
  // isVisible also depends on its ancestors, so a dialog under a hidden parent counts as closed.
  bool isShown() const { return popup ? popup->property("visible").toBool() : frame && frame->isVisible(); }
};

// Climbs the visual parents from item itself, so a root is within itself. A null item or a null
// root gives false, which makes a lost focus fail the checks that it stayed inside.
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
    // An ASSERT in the base SetUp returns only from that function; the macro makes this one stop
    // as well, before it touches a window that may not be ready.
    ASSERT_NO_FATAL_FAILURE(MatchWindowFixture::SetUp());
    window_->requestActivate();
    // Activation is granted by the platform some time after the request, and the tests read the
    // focus only once the window has it.
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
  }

  // Sends press and release, then runs events for 30 ms so that focus changes and key handlers
  // have had a chance to act before the caller reads the result. Typing loops call QTest::keyClick
  // directly, as they don't look at the focus between letters.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_, key, modifiers);
    testing::processEventsFor(30);
  }
  // Null while no item in the window has active focus, so callers test it before they use it.
  QQuickItem* focused() const { return window_->activeFocusItem(); }
  // Whether the focus ring shows, around the focused item.
  bool ringAroundFocus() const {
    auto* ring = window_->findChild<QQuickItem*>("focusRing");
    QQuickItem* item = focused();
    if (ring == nullptr || item == nullptr || !ring->isVisible()) return false;
    // Ring and item may have different parents, so both are compared in scene coordinates. An item
    // at (10,10) sized 40x20 inside a ring at (8,8) sized 44x24 passes; a ring that has not yet
    // reached the item does not, so callers often poll this.
    const QRectF around = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
    return around.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
  }
  // Opens a dialog by type name through the router, with empty values for the other two arguments,
  // then finds the item it produced. An id of 0 counts as a failure to open, but the search still
  // runs so that the trace shows both results.
  Shown routerDialog(const char* type) {
    int id = 0;
    QMetaObject::invokeMethod(router(), "openDialog", Q_RETURN_ARG(int, id), Q_ARG(QString, QString(type)),
                              Q_ARG(QVariant, QVariant()), Q_ARG(QJSValue, QJSValue()));
    EXPECT_GT(id, 0) << type;
    return frameOfType(type);
  }
  Shown frameOfType(const char* type) {
    Shown shown;
    // The predicate assigns shown.frame on each poll, so it ends up as the found item, or null
    // after a timeout. EXPECT is used because ASSERT can't return from a function with a result;
    // the caller notices an empty Shown through isShown.
    EXPECT_TRUE(waitUntil([&] {
      return (shown.frame = testing::shownOfType(window_->contentItem(), type)) != nullptr;
    })) << type;
    return shown;
  }
  Shown pageFrame(const char* name) {
    // The item is looked up once, before the wait, so it must already exist on the page; only its
    // becoming visible is waited for.
    Shown shown{nullptr, page_->findChild<QQuickItem*>(name)};
    EXPECT_TRUE(waitUntil([&] { return shown.frame && shown.frame->isVisible(); })) << name;
    return shown;
  }
  Shown pagePopup(const char* name) {
    Shown shown{page_->findChild<QObject*>(name), nullptr};
    // Controls sets "opened" after the enter transition has finished, later than "visible", so the
    // popup is at rest when this returns. Like pageFrame, it looks the object up a single time.
    EXPECT_TRUE(waitUntil([&] { return shown.popup && shown.popup->property("opened").toBool(); })) << name;
    return shown;
  }
  // The result can be true although the page stays: the tests pop a running match, expect true,
  // and then find the leave question over the same page.
  bool popRoute() {
    bool done = false;
    QMetaObject::invokeMethod(router(), "pop", Q_RETURN_ARG(bool, done), Q_ARG(QVariant, QVariant()));
    return done;
  }
  // Enters a visit's score as the typed digits would and submits it. It returns without waiting
  // for the visit to be accepted, so the caller waits for whatever follows, such as a question.
  void visit(int points) {
    ASSERT_TRUE(waitUntil([&] { return !face_->locked(); }));
    // Waits for the face to show each digit before sending the next. For 61, typed goes from 0 to
    // 0*10+6 = 6 and then to 6*10+1 = 61, and typedNumber must match both times.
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
  // The limit of 30 makes an unreachable card fail the assertion below instead of looping forever.
  for (int tab = 0; tab < 30 && !(focused() && focused()->objectName() == "homeCard"); ++tab)
    press(Qt::Key_Tab);
  ASSERT_TRUE(focused() && focused()->objectName() == "homeCard");
  EXPECT_TRUE(waitUntil([&] { return ringAroundFocus(); }));
  // Read before Enter, so that the check below proves exactly one route was pushed, whichever card
  // had the focus.
  const int depth = router()->property("depth").toInt();
  press(Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return router()->property("depth").toInt() == depth + 1; }));
  ASSERT_TRUE(popRoute());
}

// Each dialog opens with the focus on its first field or default button (or, when a stray Enter
// must choose nothing, on itself or on no choice); Tab and Backtab go round inside it, never
// reaching the page behind, with the ring around each control; then Escape cancels it, or does nothing where
// only its own choices may close it, and Enter presses its default button.
TEST_F(DialogKeysWindowTest, DialogsAndSheetsAnswerTheKeyboard) {
  // The tour keeps Tab inside its own bubble, so left on it would hold the focus on the match page
  // that later rows walk.
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  QMetaObject::invokeMethod(router(), "replace", Q_ARG(QString, QStringLiteral("Root")));
  ASSERT_TRUE(waitUntil([] { return !settings()->property("showTutorial").toBool(); }));

  const auto named = [](const char* name) {
    return [name](const QQuickItem* item, const Shown&) { return item->objectName() == QLatin1String(name); };
  };
  const auto inside = [](const QQuickItem* item, const Shown& shown) { return within(item, shown.root()); };
  // Compares with frame only, so it suits dialogs found as items; for a Controls popup frame is
  // null and this could not match a focused item.
  const auto itself = [](const QQuickItem* item, const Shown& shown) { return item == shown.frame; };
  QAbstractItemModel* players = nullptr;
  int stored = 0;  // players earlier tests of the process left in the store
  // Remembered so that the first row can show that Escape left the chosen palette as it was.
  const int palette = settings()->property("themePalette").toInt();

  // The loop calls open, checks the focused item with startsOn, walks the dialog with Tab, presses
  // key and compares the outcome with closes. The optional after then checks side effects or moves
  // the surface on for the next row, for instance by answering a question that Escape must not
  // close.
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
         // The row count is meaningful once loading has ended; taken earlier, it could miss stored
         // players and make the later comparisons with stored wrong.
         EXPECT_TRUE(waitUntil([&] { return !players->property("isLoading").toBool(); }));
         stored = players->rowCount();
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
         return pagePopup("playerDialog");
       },
       named("nameField"), Qt::Key_Escape, true, [&] { EXPECT_EQ(players->rowCount(), stored); }},
      {"new player dialog, a name and Enter",
       [&] {
         // Uses the Participants page the previous row pushed. The first argument selects the
         // dialog: 0 opens the player dialog here, and 1 opens the team dialog in a later row.
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
         Shown shown = pagePopup("playerDialog");
         // Key events go to the focused item, so the letters wait until the name field has the
         // focus.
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
         // Invoked directly on the object, without selecting a player or calling requestDelete, so
         // only the question itself is exercised. The count stays at stored + 1, since the row
         // above added Zed.
         QMetaObject::invokeMethod(page_->property("participants").value<QObject*>(),
                                   "deleteConfirmationNeeded", Q_ARG(int, 0), Q_ARG(int, 1),
                                   Q_ARG(QStringList, QStringList()), Q_ARG(int, 0));
         return pagePopup("removeParticipantsDialog");
       },
       named("cancelButton"), Qt::Key_Escape, true, [&] { EXPECT_EQ(players->rowCount(), stored + 1); }},
      {"delete games question, Escape",
       [&] {
         pushPage("Games", QVariant(), "gamesListScreen");
         QMetaObject::invokeMethod(page_, "confirmDelete", Q_ARG(QVariant, 0));
         return frameOfType("RemoveSelectedDialog");
       },
       named("cancelButton"), Qt::Key_Escape, true, nullptr},
      {"set-up page's participant chooser sheet, Escape",
       [&] {
         pushPage("X01", QVariant(), "x01SetupScreen");
         QMetaObject::invokeMethod(page_, "openChooser");
         return pagePopup("participantChooserSheet");
       },
       inside, Qt::Key_Escape, true, nullptr},
      {"X01 score log, Escape",
       [&] {
         // This one-player match of 101 points serves the remaining rows. Visits of 61 and 40
         // bring it from 101 to 40 and then to 0, raising the double and checkout questions and
         // finally the won dialog.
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
         // Popping a running match brings up its question instead of leaving, so after Escape the
         // current route must still be X01Match.
         EXPECT_TRUE(popRoute());
         return frameOfType("LeaveGameDialog");
       },
       inside, Qt::Key_Escape, true,
       [&] { EXPECT_EQ(router()->property("currentName").toString(), QStringLiteral("X01Match")); }},
      {"darts-at-double question, Escape does nothing",
       [&] {
         // 101 less 61 leaves 40, and the darts-at-double question follows. Since Escape can't
         // dismiss it, the row's after has to click a choice, or the dialog would block the next
         // visit.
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
         // Takes the 40 that are left, so the leg ends and the checkout question opens. This row
         // and the two after it work on the same open dialog: Escape, then Enter while unanswered,
         // then Enter once answered.
         visit(40);
         return pageFrame("checkoutDialog");
       },
       named("noChoice"), Qt::Key_Escape, false, nullptr},
      {"checkout question, Enter while unanswered does nothing", [&] { return pageFrame("checkoutDialog"); },
       inside, Qt::Key_Return, false,
       [&] {
         // Gives both answers with the mouse and then focuses Submit, so the next row finds the
         // dialog ready and its Enter lands on that button.
         click("checkoutOnDouble1");
         click("checkoutDarts1");
         // Enter presses a focused choice: the answer is submitted from Submit.
         visible("checkoutConfirm")->forceActiveFocus(Qt::TabFocusReason);
       }},
      {"checkout question answered, Enter submits", [&] { return pageFrame("checkoutDialog"); }, inside,
       Qt::Key_Return, true, nullptr},
      {"match won, Escape does nothing", [&] { return pageFrame("finishedDialog"); }, itself, Qt::Key_Escape,
       false,
       [&] {
         // The dialog itself holds the focus at first, so no button is preselected; the first Tab
         // must move to Replay and bring the ring with it.
         press(Qt::Key_Tab);
         EXPECT_EQ(focused()->objectName(), "finishedReplay");
         EXPECT_TRUE(waitUntil([&] { return ringAroundFocus(); }));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Shown shown = c.open();
    // An ASSERT inside open or one of its helpers returns only from that function, so the failure
    // has to be looked up here. Without this, later rows would run on a page or match that was
    // never set up.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(waitUntil([&] { return shown.isShown() && shown.root() != nullptr; }));
    // Opening and taking the focus are separate steps in QML; a key sent before the focus has
    // moved inside would act on the page behind.
    ASSERT_TRUE(waitUntil([&] { return focused() != nullptr && within(focused(), shown.root()); }))
        << (focused() ? focused()->objectName().toStdString() : "no focus");
    EXPECT_TRUE(c.startsOn(focused(), shown)) << focused()->objectName().toStdString();
    // Kept as a QPointer because the walk below may outlive the control, for example if a list
    // rebuilds its delegates.
    QPointer<QQuickItem> start = focused();
    // Rows that press Enter skip the walk: Enter acts on the focused item, so the focus must stay
    // where opening or the previous row put it.
    if (c.key != Qt::Key_Return) {
      // Round and round: more Tabs, then Backtabs, than it has controls, none leaving it.
      for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // Fourteen presses in each direction, 28 per dialog, so the walk also passes the point
        // where the order wraps round.
        for (int times = 0; times < 14; ++times) {
          press(tab);
          ASSERT_TRUE(within(focused(), shown.root()))
              << (tab == Qt::Key_Tab ? "Tab" : "Backtab") << " left it for "
              << (focused() ? focused()->objectName().toStdString() : "nothing");
          // A text field draws its own focus (its cursor and line).
          if (focused() != shown.frame && !focused()->property("cursorPosition").isValid()) {
            // The dialog's own frame is exempt, as is anything with a cursorPosition property, the
            // mark by which text fields are told apart. For popups frame is null, so only text
            // fields are excused.
            EXPECT_TRUE(ringAroundFocus()) << focused()->objectName().toStdString();
          }
        }
      }
      // The walk can end on another control, so the focus goes back to the starting one before the
      // row's key is pressed.
      if (start) start->forceActiveFocus();
    }
    press(c.key);
    if (c.closes) {
      EXPECT_TRUE(waitUntil([&] { return !shown.isShown(); }));
    } else {
      // Staying open has no event to wait for, so the dialog gets 200 ms in which it could close
      // and must still be there afterwards.
      testing::processEventsFor(200);
      EXPECT_TRUE(shown.isShown());
    }
    // Lets closing transitions and focus changes finish before after reads the state and the next
    // row opens its own surface.
    testing::processEventsFor(300);
    if (c.after) c.after();
    if (HasFatalFailure()) return;
  }
}

// Every surface walked with the keyboard alone, each step a few keys and what they must leave:
// where the focus is (and that the ring shows it), what the keys pressed, what stays closed.
// Enter presses the focused button everywhere (the menu button, a question's buttons), the tour
// keeps Tab inside, a removal question opens on Cancel so a stray Enter removes nothing, and
// team-player suggestions take Down and Enter.
TEST_F(DialogKeysWindowTest, KeysWalkEverySurface) {
  QMetaObject::invokeMethod(router(), "replace", Q_ARG(QString, QStringLiteral("Root")));
  ASSERT_TRUE(waitUntil([] { return router()->property("currentName").toString() == "Root"; }));
  testing::processEventsFor(300);

  const auto focusedName = [this] { return focused() ? focused()->objectName() : QString(); };
  // Presses Tab until the named item has the focus and returns whether it got there. No key is
  // sent if it is focused already, and after 40 presses it gives up and returns false.
  const auto tabTo = [&](const char* name) {
    for (int tab = 0; tab < 40 && focusedName() != QLatin1String(name); ++tab) press(Qt::Key_Tab);
    return focusedName() == QLatin1String(name);
  };
  // Taps 4 pixels in from the bottom left corner, for example at (4,796) in a window 800 high,
  // which lies outside the dialogs under test. Press and release are separate with events run
  // between them, so a popup that closes on either one gets its chance.
  const auto tapOutside = [this] {
    const QPoint corner(4, window_->height() - 4);
    QTest::mouseMove(window_, corner);
    QTest::mousePress(window_, Qt::LeftButton, {}, corner);
    testing::processEventsFor(20);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, corner);
    testing::processEventsFor(300);
  };
  const auto drawnOn = [&](const char* name) {
    return focusedName() == QLatin1String(name) && ringAroundFocus();
  };
  // Searches the layer where popups are drawn and skips hidden matches, since a closed popup's
  // items can remain there. Null therefore means that nothing of that name is showing.
  const auto overlayItem = [](const char* name) -> QQuickItem* {
    for (QQuickItem* item : itemsNamed(overlay(), name)) {
      if (item->isVisible()) return item;
    }
    return nullptr;
  };
  // Reads the last row of the router's stack model. Roles are numbers with names attached, so
  // roleNames().key looks up the number that belongs to "dialog".
  const auto topIsDialog = [] {
    auto* stack = router()->property("stack").value<QAbstractItemModel*>();
    const QModelIndex top = stack->index(stack->rowCount() - 1, 0);
    return stack->data(top, stack->roleNames().key("dialog")).toBool();
  };

  // These variables carry state between steps: the new-player step fills players, participants and
  // stored, the question steps refill question, and the tour step sets matchPage. A step that
  // reads them depends on the earlier one having run.
  QAbstractItemModel* players = nullptr;
  QObject* participants = nullptr;
  int stored = 0;
  Shown question;
  QPointer<QQuickItem> matchPage;

  // A step runs before, sends keys, and then polls after until it holds. Since after may be called
  // many times, it must only read state. With no keys, after judges what before did.
  struct Step {
    const char* what;
    std::function<void()> before;
    std::vector<Qt::Key> keys;
    std::function<bool()> after;
  };
  // The drawer's entries in the order Tab meets them, once round from the first it lands on.
  const auto drawerRound = [&] {
    QStringList met;
    // Stops at the first name met twice: with seven entries the eighth Tab returns to the first
    // one. If the focus leaves the drawer or has no ring, a message is added to the list, so the
    // comparison with the expected entries fails and shows the reason.
    for (int tab = 0; tab < 12; ++tab) {
      press(Qt::Key_Tab);
      if (!focused() || !within(focused(), overlay())) return met << "left the drawer: " + focusedName();
      if (!ringAroundFocus()) return met << "not drawn: " + focusedName();
      if (met.contains(focusedName())) break;
      met << focusedName();
    }
    return met;
  };
  const auto openDrawer = [&] {
    ASSERT_TRUE(tabTo("menuButton"));
    press(Qt::Key_Return);
    // This ASSERT leaves only the lambda, so the step loop's HasFatalFailure check is what ends
    // the test when the drawer stays shut.
    ASSERT_TRUE(waitUntil([&] { return focused() != nullptr && within(focused(), overlay()); }))
        << "the drawer did not open";
    // Walked once it has slid in.
    ASSERT_TRUE(waitUntil([&] {
      for (QQuickItem* item : overlay()->childItems()) {
        // A popup is not an item and doesn't appear among the overlay's children; the item that
        // displays it does, and its QObject parent is the popup.
        QObject* popup = item->parent();
        if (popup && popup->objectName() == "appDrawer" && popup->property("opened").toBool()) return true;
      }
      return false;
    }));
  };
  const QStringList drawerEntries{"drawerEntry:Root",     "drawerEntry:Participants",
                                  "drawerEntry:Games",    "drawerEntry:ParticipantsAggStats",
                                  "drawerEntry:Settings", "drawerEntry:PrivacyPolicy",
                                  "drawerEntry:Contact"};

  const Step steps[] = {
      {"drawer: Tab goes round its entries, each drawn, and never leaves it",
       [&] {
         openDrawer();
         const QStringList round = drawerRound();
         QStringList met = round;
         // The round begins at whichever entry the first Tab lands on, so both lists are sorted
         // and the comparison is about which entries were met, not where the round started.
         met.sort();
         QStringList all = drawerEntries;
         all.sort();
         EXPECT_EQ(met, all) << round.join(' ').toStdString();
       },
       {},
       [&] { return focused() != nullptr && within(focused(), overlay()); }},
      {"drawer: Down and Up walk its entries, past the divider, drawn",
       [&] {
         // Goes back to Games with at most eight Backtabs. Two Downs lead through
         // ParticipantsAggStats to Settings and two Ups return to Games, where the next step
         // presses Enter.
         for (int tab = 0; tab < 8 && focusedName() != "drawerEntry:Games"; ++tab) press(Qt::Key_Backtab);
         press(Qt::Key_Down);
         EXPECT_TRUE(drawnOn("drawerEntry:ParticipantsAggStats")) << focusedName().toStdString();
         press(Qt::Key_Down);
         EXPECT_TRUE(drawnOn("drawerEntry:Settings")) << focusedName().toStdString();
         press(Qt::Key_Up);
         press(Qt::Key_Up);
       },
       {},
       [&] { return drawnOn("drawerEntry:Games"); }},
      {"drawer: Enter opens the focused entry's page and closes the drawer",
       nullptr,
       {Qt::Key_Return},
       [&] {
         return router()->property("currentName").toString() == "Games" && focused() != nullptr &&
                !within(focused(), overlay());
       }},
      {"Tab reaches the menu button and Enter opens the drawer, Escape closes it",
       openDrawer,
       {Qt::Key_Escape},
       [&] {
         // The route must still be Games: Escape closes the drawer without opening the entry that
         // had the focus.
         return focused() != nullptr && !within(focused(), overlay()) &&
                router()->property("currentName").toString() == "Games";
       }},
      {"a new player, for the team and the removal below",
       [&] {
         pushPage("Participants", QVariant(), "participantsScreen");
         participants = page_->property("participants").value<QObject*>();
         players =
             qobject_cast<QAbstractItemModel*>(participants->property("playersTable").value<QObject*>());
         ASSERT_TRUE(waitUntil([&] { return !players->property("isLoading").toBool(); }));
         // The baseline for the steps below: stored + 1 once Quill is added, the same after a
         // cancelled removal, and stored again after a confirmed one.
         stored = players->rowCount();
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
         ASSERT_TRUE(waitUntil([&] { return focusedName() == "nameField"; }));
         for (char c : std::string("Quill")) QTest::keyClick(window_, c);
       },
       {Qt::Key_Return},
       [&] { return players->rowCount() == stored + 1; }},
      {"team dialog: Down highlights a suggestion and Enter picks it, the dialog stays open",
       [&] {
         QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 1), Q_ARG(QVariant, -1));
         ASSERT_TRUE(waitUntil([&] { return focusedName() == "nameField"; }));
         ASSERT_TRUE(tabTo("memberSearchField"));
         // One letter short of the full name, so the player has to come from the search and not
         // from an exact match.
         for (char c : std::string("Quil")) QTest::keyClick(window_, c);
         // Each typed letter's search answers in turn: the list is read once the last one has.
         ASSERT_TRUE(waitUntil([&] {
           QQuickItem* pane = overlayItem("suggestions");
           auto* list = pane != nullptr ? pane->findChild<QQuickItem*>("suggestionList") : nullptr;
           return overlayItem("suggestion:Quill") != nullptr && list != nullptr &&
                  list->property("count").toInt() == 1;
         }));
         // Before Down no suggestion is highlighted, so the highlight checked two lines below
         // comes from the key and not from the typing.
         EXPECT_FALSE(overlayItem("suggestion:Quill")->property("highlighted").toBool());
         press(Qt::Key_Down);
         EXPECT_TRUE(overlayItem("suggestion:Quill")->property("highlighted").toBool());
       },
       {Qt::Key_Return},
       [&] {
         // Picked, not submitted: the dialog still shows, with the player among its members.
         QQuickItem* members = overlayItem("membersList");
         return members != nullptr && members->property("count").toInt() == 1;
       }},
      {"team dialog: Escape cancels it",
       nullptr,
       {Qt::Key_Escape},
       [&] { return overlayItem("membersList") == nullptr; }},
      {"removal question: opens drawn on Cancel, a tap outside and Enter remove nothing",
       [&] {
         // Selects the first row, whichever player that is; the steps compare only the number of
         // players. The removal question is then requested through the same object the page uses.
         QMetaObject::invokeMethod(players, "toggleSelected", Q_ARG(int, 0));
         QMetaObject::invokeMethod(participants, "requestDelete", Q_ARG(int, 0));
         question = pagePopup("removeParticipantsDialog");
         ASSERT_TRUE(waitUntil([&] { return drawnOn("cancelButton"); })) << focusedName().toStdString();
         tapOutside();
         EXPECT_TRUE(question.isShown()) << "a tap outside closed it";
       },
       {Qt::Key_Return},
       [&] { return !question.isShown() && players->rowCount() == stored + 1; }},
      {"removal question: deleting takes the Confirm button",
       [&] {
         // No second toggleSelected is needed: the selection outlives the cancelled question, and
         // toggling it again would clear it.
         QMetaObject::invokeMethod(participants, "requestDelete", Q_ARG(int, 0));
         question = pagePopup("removeParticipantsDialog");
         EXPECT_TRUE(waitUntil([&] { return focusedName() == "cancelButton"; }))
             << focusedName().toStdString();
         // A single Tab separates Cancel from Confirm, so deleting takes a deliberate key before
         // Enter.
         press(Qt::Key_Tab);
         EXPECT_TRUE(drawnOn("confirmButton")) << focusedName().toStdString();
       },
       {Qt::Key_Return},
       [&] { return !question.isShown() && players->rowCount() == stored; }},
      {"games list: the shared removal question, drawn on Cancel; a tap outside keeps it",
       [&] {
         pushPage("Games", QVariant(), "gamesListScreen");
         QMetaObject::invokeMethod(page_, "confirmDelete", Q_ARG(QVariant, 0));
         // On this page the question is a dialog on the router's stack and not a popup of the
         // page, so it is found by type, and the next step also checks topIsDialog to see that the
         // router dropped it.
         question = frameOfType("RemoveSelectedDialog");
         ASSERT_TRUE(waitUntil([&] { return drawnOn("cancelButton"); })) << focusedName().toStdString();
         tapOutside();
       },
       {Qt::Key_Tab},
       [&] { return question.isShown() && drawnOn("confirmButton"); }},
      {"games list: Backtab and Enter answer Cancel",
       nullptr,
       {Qt::Key_Backtab, Qt::Key_Return},
       [&] { return !question.isShown() && !topIsDialog(); }},
      {"statistics removal question: drawn on Cancel, Enter cancels",
       [&] {
         pushPage("ParticipantsAggStats", QVariant(), "aggStatsChooser");
         // The popup is opened directly, so the question can be tested without any statistics
         // being selected.
         QMetaObject::invokeMethod(page_->findChild<QObject*>("deleteStatsDialog"), "open");
         question = pagePopup("deleteStatsDialog");
         ASSERT_TRUE(waitUntil([&] { return drawnOn("cancelButton"); })) << focusedName().toStdString();
       },
       {Qt::Key_Return},
       [&] { return !question.isShown(); }},
      {"the tour keeps Tab inside: the back button behind it is never reached",
       [&] {
         QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, true));
         // The match page is started only after the setting has changed, so that it finds the tour
         // switched on.
         ASSERT_TRUE(waitUntil([] { return settings()->property("showTutorial").toBool(); }));
         keepTutorial_ = true;
         X01ParticipantsAdded ann;
         ann.participants.emplace_back(IX01Participant(testing::x01Player("Ann")));
         startMatch("X01Match", "x01MatchPage", std::move(ann),
                    X01SettingsChanged{
                        X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 101})},
                    X01MatchStartRequested{});
         // Held for the step after the tour, which checks that the focus returns to an item inside
         // this page.
         matchPage = page_;
         ASSERT_TRUE(waitUntil([&] { return drawnOn("tutorialNext"); })) << focusedName().toStdString();
         QQuickItem* bubble = visible("tutorialBubble");
         for (int tab = 0; tab < 8; ++tab) {
           // Turns back on the presses numbered 2 and 5 from zero, so the eight go forward,
           // forward, back, forward, forward, back, forward, forward, and both directions are
           // tried from several controls.
           press(tab % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
           EXPECT_TRUE(focused() && within(focused(), bubble)) << focusedName().toStdString();
         }
         // Space activates a focused button, so if the focus had slipped to a control behind the
         // tour, a dialog could now be on top of the router's stack.
         press(Qt::Key_Space);
         EXPECT_FALSE(topIsDialog()) << "a key behind the tour opened a dialog";
         ASSERT_TRUE(tabTo("tutorialNext"));
       },
       {Qt::Key_Return},
       [&] { return visible("tutorialStep")->property("text").toString().startsWith("2/"); }},
      {"Escape ends the tour and the match page takes the keyboard back",
       nullptr,
       {Qt::Key_Escape},
       [&] {
         return visible("tutorialBubble") == nullptr && focused() != nullptr &&
                within(focused(), matchPage) && router()->property("currentName").toString() == "X01Match";
       }},
      {"leave question: drawn on Cancel; a tap outside answers stay",
       [&] {
         ASSERT_TRUE(popRoute());
         question = frameOfType("LeaveGameDialog");
         ASSERT_TRUE(waitUntil([&] { return drawnOn("leaveCancel"); })) << focusedName().toStdString();
         // Unlike the removal questions, which a tap outside leaves open, this one takes the tap
         // as the answer to stay; the step therefore has no keys.
         tapOutside();
       },
       {},
       [&] { return !topIsDialog() && router()->property("currentName").toString() == "X01Match"; }},
      {"darts-at-double question: Enter presses the focused choice",
       [&] {
         visit(61);
         question = pageFrame("atDoubleDialog");
         // Tabs sent before the question takes the focus would walk the match page behind it.
         ASSERT_TRUE(waitUntil([&] { return focused() && within(focused(), question.root()); }));
         // Choosing a number is the whole answer here, so the one Enter must both pick it and
         // close the question, unlike the checkout question with its separate Submit.
         ASSERT_TRUE(tabTo("atDouble1"));
       },
       {Qt::Key_Return},
       [&] { return !question.isShown(); }},
      {"checkout question: Enter and the keypad's Enter choose the focused circles, Tab reaches "
       "Submit, drawn, and Enter presses it",
       [&] {
         visit(40);
         question = pageFrame("checkoutDialog");
         ASSERT_TRUE(waitUntil([&] { return focused() && within(focused(), question.root()); }));
         // Qt reports the main Enter as Key_Return and the keypad's as Key_Enter with
         // KeypadModifier. A handler for one does not see the other, so each choice uses a
         // different key.
         struct Choice {
           const char* option;
           Qt::Key key;
           Qt::KeyboardModifiers modifiers;
         };
         for (const Choice& c : {Choice{"checkoutOnDouble1", Qt::Key_Return, {}},
                                 Choice{"checkoutDarts1", Qt::Key_Enter, Qt::KeypadModifier}}) {
           ASSERT_TRUE(tabTo(c.option)) << focusedName().toStdString();
           press(c.key, c.modifiers);
           EXPECT_TRUE(waitUntil([&] { return visible(c.option)->property("selected").toBool(); }))
               << c.option;
           EXPECT_TRUE(question.isShown()) << "a choice does not submit the answer";
         }
         // Tab passes over disabled items, so Submit can be reached only after both choices have
         // enabled it.
         ASSERT_TRUE(waitUntil([&] {
           QQuickItem* submit = visible("checkoutConfirm");
           return submit && submit->isEnabled();
         }));
         ASSERT_TRUE(tabTo("checkoutConfirm"));
         EXPECT_TRUE(waitUntil([&] { return ringAroundFocus(); }));
       },
       {Qt::Key_Return},
       [&] { return !question.isShown() && visible("finishedDialog") != nullptr; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.before) step.before();
    // Stops after a failed ASSERT in before, because the steps share state. A failed after is only
    // an EXPECT, so the steps behind it still run and report.
    if (HasFatalFailure()) return;
    for (const Qt::Key key : step.keys) press(key);
    EXPECT_TRUE(waitUntil(step.after)) << "focus on " << focusedName().toStdString() << " "
                                       << (focused() ? focused()->metaObject()->className() : "nothing");
    testing::processEventsFor(200);
  }
}

// The rectangle of `item` in the window.
QRectF sceneRect(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// How far `point` lies outside `rect` (0 inside it).
double distance(const QRectF& rect, const QPointF& point) {
  // At most one of the two gaps on an axis is positive, and 0 wins when the point lies between the
  // edges. For a rectangle from (10,10) to (30,20) and the point (33,24), dx is 3 and dy is 4,
  // which gives 5.
  const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
  const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
  return std::hypot(dx, dy);
}

// A tooltip shown by the pointer resting on its control covers neither the key nor the name beside
// it that the player needs, and stands next to the control, not across the window from it.
TEST_F(DialogKeysWindowTest, TooltipsStandClearOfTheKeysAndNamesBesideThem) {
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  ASSERT_TRUE(waitUntil([] { return !settings()->property("showTutorial").toBool(); }));
  // Starts a one-leg, double-out match with the given players and points; the cases need a match
  // in progress for the first three tooltips and a finished one for Replay.
  const auto x01Match = [&](std::vector<const char*> names, std::int64_t points) {
    X01ParticipantsAdded lineUp;
    for (const char* name : names)
      lineUp.participants.emplace_back(IX01Participant(testing::x01Player(name)));
    startMatch("X01Match", "x01MatchPage", std::move(lineUp),
               X01SettingsChanged{
                   X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = points})},
               X01MatchStartRequested{});
  };
  struct Case {
    const char* what;
    // Null means the case goes on with the window as the previous one left it.
    std::function<void()> open;
    const char* control;
    // The item the tooltip must not overlap; null skips that check and leaves only the distance to
    // be tested.
    const char* neighbour;
    const char* picture = nullptr;  // with QUORVEL_SCREENSHOT_DIR set, the window as it shows the tooltip
    // A tooltip over its own key: a press where it shows still presses the key.
    std::function<bool()> pressedThrough = nullptr;
  };
  const Case cases[] = {
      {"Undo, over key 3",
       [&] {
         x01Match({"Ann", "Bob"}, 501);
         // One visit for each player: the turn goes from Ann to Bob and back to Ann, and there is
         // something for Undo to take back.
         for (int visits = 0; visits < 2; ++visits) {
           // A copy from before the visit. Visit and turn stamp are both made from it, and the
           // wait below compares its current player with the face's, so the second visit is built
           // only after the turn has passed.
           const X01Game game = face_->game();
           controller_->add(X01VisitSubmitted{testing::x01VisitFor(game, 20), X01TurnStamp::of(game)});
           ASSERT_TRUE(
               waitUntil([&] { return face_->game()->currentParticipantId != game->currentParticipantId; }));
         }
         ASSERT_TRUE(waitUntil([&] { return face_->canUndo() && !face_->locked(); }));
         // The typed 1 is what the next case submits when it presses Enter through the tooltip.
         QMetaObject::invokeMethod(face_, "enterTypedDigit", Q_ARG(int, 1));
         ASSERT_TRUE(waitUntil([&] { return face_->typedNumber() == 1; }));
       },
       "undoKey", "digit3"},
      {"Enter score, over key 9", nullptr, "enterKey", "digit9", "tooltip-enter-key.png",
       [&] {
         // Ann, first in the line-up, was to throw, so an empty entry and a different current
         // player together show that the press reached the key and submitted her visit.
         return face_->typedNumber() == 0 &&
                face_->game()->currentParticipantId != face_->game()->participants.front().first;
       }},
      {"Back, over the first avatar", nullptr, "backButton", "avatar", "tooltip-back-button.png"},
      {"Replay, over the winner's name",
       [&] {
         // The match between Ann and Bob is still running, and popping a running match raises the
         // leave question, so it is closed before going home.
         controller_->close();
         ASSERT_TRUE(goHome());
         x01Match({"Ann"}, 101);
         // 61 from 101 leaves 40, and the visit of 40 further down finishes the leg. Both
         // questions must be answered on the way, or the won dialog with its Replay button would
         // not appear.
         visit(61);
         ASSERT_TRUE(waitUntil([&] { return visible("atDouble0") != nullptr; }));
         click("atDouble0");
         visit(40);
         ASSERT_TRUE(waitUntil([&] { return visible("checkoutDarts1") != nullptr; }));
         click("checkoutOnDouble1");
         click("checkoutDarts1");
         click("checkoutConfirm");
         ASSERT_TRUE(waitUntil([&] { return visible("finishedReplay") != nullptr; }));
       },
       "finishedReplay", "winnerText"},
      {"Bots, beside its tab",
       [&] {
         ASSERT_TRUE(goHome());
         pushPage("Participants", QVariant(), "participantsScreen");
       },
       "tab:2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.open) c.open();
    if (HasFatalFailure()) return;
    QQuickItem* control = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (control = shown(c.control)) != nullptr; }));
    // Lets the page come to rest first, as the centre read below is used both as the pointer's
    // target and for the distance check.
    testing::processEventsFor(300);
    const QPointF pointer = sceneRect(control).center();
    // Two moves, the first a pixel off, so that the control sees the pointer move even if it
    // already rested at the centre; tooltips are triggered by hovering.
    QTest::mouseMove(window_, pointer.toPoint() + QPoint(1, 1));
    QTest::mouseMove(window_, pointer.toPoint());
    QQuickItem* tip = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      for (QQuickItem* item : overlay()->childItems()) {
        QObject* popup = item->parent();
        // The overlay also holds the items of other popups, so the type is checked. Waiting for
        // "opened" means the rectangle is measured after the enter transition.
        if (item->isVisible() && popup != nullptr && popup->inherits("QQuickToolTip") &&
            popup->property("opened").toBool())
          tip = item;
      }
      return tip != nullptr;
    })) << "no tooltip";
    const QRectF at = sceneRect(tip);
    // Measured from the control's centre to the nearest point of the tooltip, so one that covers
    // the centre has distance 0, and up to 90 is accepted.
    EXPECT_LE(distance(at, pointer), 90.0)
        << "tooltip " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " pointer "
        << pointer.x() << "," << pointer.y();
    if (c.neighbour != nullptr) {
      QQuickItem* neighbour = shown(c.neighbour);
      ASSERT_NE(neighbour, nullptr);
      const QRectF beside = sceneRect(neighbour);
      EXPECT_FALSE(at.intersects(beside)) << "tooltip " << at.x() << "," << at.y() << " " << at.width() << "x"
                                          << at.height() << " " << c.neighbour << " " << beside.x() << ","
                                          << beside.y() << " " << beside.width() << "x" << beside.height();
    }
    if (c.picture != nullptr) screenshot(c.picture);
    if (c.pressedThrough) {
      // The press goes to the middle of the tooltip and not of the control, so it succeeds only if
      // the tooltip lets mouse events through to the key below.
      const QPoint onTip = at.center().toPoint();
      QTest::mousePress(window_, Qt::LeftButton, {}, onTip);
      QTest::mouseRelease(window_, Qt::LeftButton, {}, onTip);
      EXPECT_TRUE(waitUntil(c.pressedThrough)) << "the tooltip took the press";
      continue;
    }
    // Moves the pointer to the left edge and waits for the tooltip to go, so that the next case
    // can't pick up this one as its own.
    QTest::mouseMove(window_, QPoint(2, window_->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return !tip->isVisible(); }));
  }
}

// Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the team
// dialog in dark mode over its dimmed page, the leave question in dark and light mode and in German,
// the darts-at-double question over the match page, and in Arabic the pads and the score log.
// The leave question's answers show their fills on whatever renderer draws them (the tests' offscreen
// window draws with the software one, which showed only Cancel): each answer's middle, beside its
// label, has its background's colour.
TEST_F(DialogKeysWindowTest, TheLeaveQuestionsAnswersShowTheirFills) {
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  X01ParticipantsAdded ann;
  ann.participants.emplace_back(IX01Participant(testing::x01Player("Ann")));
  startMatch("X01Match", "x01MatchPage", std::move(ann),
             X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 101})},
             X01MatchStartRequested{});
  ASSERT_TRUE(popRoute());
  const Shown leave = frameOfType("LeaveGameDialog");
  // Cancel taking the focus shows that the question has opened and is active; the pause after it
  // gives any fade time to end before colours are read.
  ASSERT_TRUE(waitUntil([&] { return focused() && focused()->objectName() == "leaveCancel"; }));
  testing::processEventsFor(300);
  const QImage drawn = window_->grabWindow();
  for (const char* name : {"exitWithoutSaving", "quitAndSave"}) {
    SCOPED_TRACE(name);
    // value(0) yields null for an empty list, so a missing button fails the assertion below
    // instead of reading past the end.
    QQuickItem* answer = itemsNamed(leave.root(), name).value(0);
    ASSERT_NE(answer, nullptr);
    auto* background = answer->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    const QColor fill = background->property("color").value<QColor>();
    // Six pixels in from the left edge at half height: on the button's fill, clear of its border
    // and to the side of the label.
    const QPointF at = background->mapToScene(QPointF(6, background->height() / 2));
    // The grabbed image is in device pixels, while scene positions are in logical ones. At a ratio
    // of 2, the scene point (100,200) is read from pixel (200,400).
    const QColor shown = drawn.pixelColor(at.toPoint() * drawn.devicePixelRatio());
    // The differences of red, green and blue are added, and up to 24 is allowed for rounding or
    // blending: 8 in each channel still passes, while a fill that was not painted would differ by
    // more wherever the colour behind contrasts with it.
    EXPECT_LE(std::abs(shown.red() - fill.red()) + std::abs(shown.green() - fill.green()) +
                  std::abs(shown.blue() - fill.blue()),
              24)
        << "drawn " << shown.name().toStdString() << ", its fill " << fill.name().toStdString();
  }
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !leave.isShown(); }));
}

TEST_F(DialogKeysWindowTest, Screenshots) {
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (directory.isEmpty()) GTEST_SKIP() << "QUORVEL_SCREENSHOT_DIR not set";
  // Remembered because the settings object is shared with the other tests; the last line of this
  // test puts it back.
  const int mode = settings()->property("themeMode").toInt();
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 2));
  pushPage("Participants", QVariant(), "participantsScreen");
  QMetaObject::invokeMethod(page_, "openDialog", Q_ARG(QVariant, 1), Q_ARG(QVariant, -1));
  const Shown shown = pagePopup("teamDialog");
  screenshot("team-dialog-dark.png");
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !shown.isShown(); }));

  // The leave question over a running match, dark and then light.
  QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, false));
  X01ParticipantsAdded ann;
  ann.participants.emplace_back(IX01Participant(testing::x01Player("Ann")));
  startMatch(
      "X01Match", "x01MatchPage", std::move(ann),
      X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .doubleOut = true, .points = 101})},
      X01MatchStartRequested{});
  ASSERT_TRUE(popRoute());
  const Shown leave = frameOfType("LeaveGameDialog");
  screenshot("leave-dialog-dark.png", 1000);
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, 1));
  screenshot("leave-dialog.png", 1000);
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !leave.isShown(); }));

  // The leave question in German, whose longest labels still share one row.
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("de")));
  // Escape kept the match running, so a second pop raises the question again, now built with the
  // German labels.
  ASSERT_TRUE(popRoute());
  const Shown leaveDe = frameOfType("LeaveGameDialog");
  screenshot("leave-dialog-de.png", 1000);
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !leaveDe.isShown(); }));
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));

  // The darts-at-double question over the match page: 101 less 61 leaves 40.
  visit(61);
  const Shown atDouble = pageFrame("atDoubleDialog");
  screenshot("at-double-dialog.png", 1000);
  // In Arabic: the score log's visit beside the score left, and the pads' Enter pointing forward.
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("ar")));
  // The question opened before the switch to Arabic; answering it uncovers the pads, which are
  // then drawn in the new language.
  click("atDouble1");
  EXPECT_TRUE(waitUntil([&] { return !atDouble.isShown(); }));
  screenshot("number-pad-ar.png", 1000);
  // Switches from the number pad to the dart pad. The same key is clicked again near the end, so
  // the pad is back to the number pad when the test finishes.
  click("inputTypeKey");
  screenshot("dart-pad-ar.png", 1000);
  click("scoreLogButton");
  const Shown scoreLog = pagePopup("scoreLogSheet");
  screenshot("score-log-ar.png", 1000);
  press(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !scoreLog.isShown(); }));
  click("inputTypeKey");
  // Language and theme belong to the whole application, so both are set back for whatever test
  // follows in the same process.
  QMetaObject::invokeMethod(settings(), "setLanguage", Q_ARG(QString, QStringLiteral("en")));
  QMetaObject::invokeMethod(settings(), "setThemeMode", Q_ARG(int, mode));
}

}  // namespace
}  // namespace qv
