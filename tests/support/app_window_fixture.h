#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QGuiApplication>
#include <QList>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_main.h"
#include "domain/enums.h"
#include "platform/locator/service_locator.h"
#include "settings/app_settings_state.h"
#include "tests/support/gui_app_environment.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"
#include "tests/support/window_taps.h"

namespace qv::testing {

// Registered once for every test executable that shows the whole app: its application object must
// be deleted before the process exits (see GuiAppEnvironment).
[[maybe_unused]] inline const ::testing::Environment* const kAppWindowApplication =
    ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

// The whole app in its 1280x800 window, started once per suite in the test's temporary home, with
// QML problems recorded; a test finds items of its page by name and clicks them as a user would.
// Every test starts as a new user's app does: on the home page alone, nothing open over it, the
// window 1280x800, the settings as first started. Tests share one process and one store, so what an
// earlier test left (a page, a sheet, a language) would otherwise change what a later one sees.
class AppWindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensureQtApplication();
    qInstallMessageHandler(recordQmlProblems);
    engine_ = new QQmlApplicationEngine;
    ASSERT_TRUE(appMain(*engine_));
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    ASSERT_NE(window_, nullptr);
    window_->resize(1280, 800);
    // The store opens after the first frame; the settings and the user come with it.
    ASSERT_TRUE(waitUntil([] { return shell()->property("started").toBool(); }));
  }
  static void TearDownTestSuite() {
    delete std::exchange(engine_, nullptr);
    appShutdown();
    qInstallMessageHandler(nullptr);
  }

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(startAfresh()); }

  static void startAfresh() {
    // A round of events first: what the last test's own final step let go of (a page it replaced,
    // with its open popups) is deleted before anything here touches the overlay.
    processEventsFor(20);
    ASSERT_TRUE(waitUntil([] { return settings()->property("isLoaded").toBool(); }));
    closePopups();
    ASSERT_TRUE(goHome()) << "a page that cannot be left: "
                          << router()->property("currentName").toString().toStdString();
    const AppSettingsState firstStart;
    restoreSetting("languageCode", "setLanguage", QStringLiteral("en"));
    restoreSetting("themeMode", "setThemeMode", int(firstStart.themeMode));
    restoreSetting("themePalette", "setThemePalette", int(firstStart.themePalette));
    restoreSetting("botScoringSpeed", "setBotScoringSpeed", int(firstStart.botScoringSpeed));
    restoreSetting("showTutorial", "setShowTutorial", firstStart.showTutorial);
    restoreSetting("defaultGameConfigMode", "setDefaultGameConfigMode",
                   int(firstStart.defaultGameConfigMode));
    window_->resize(1280, 800);
    ASSERT_TRUE(waitUntil([] { return window_->contentItem()->size() == QSizeF(1280, 800); }));
  }
  template <class T>
  static void restoreSetting(const char* property, const char* setter, const T& value) {
    if (settings()->property(property).template value<T>() == value) return;
    QMetaObject::invokeMethod(settings(), setter, QArgument<T>(QMetaType::fromType<T>().name(), value));
    ASSERT_TRUE(waitUntil([&] { return settings()->property(property).template value<T>() == value; }))
        << property;
  }
  // Replaces the stack with the home page; an unfinished match on it is left without saving.
  static bool goHome() {
    auto* stack = router()->property("stack").value<QAbstractItemModel*>();
    const auto top = [stack](const char* role) {
      return stack->index(stack->rowCount() - 1, 0).data(stack->roleNames().key(role));
    };
    // Each unfinished match on the stack asks in turn; its answer carries the same navigation on.
    for (int step = 0; step < 20; ++step) {
      if (stack->rowCount() == 1 && top("name").toString() == "Root") return true;
      if (top("dialog").toBool() && top("name").toString() == "LeaveGameDialog") {
        QObject* request = top("inputs").toMap().value("request").value<QObject*>();
        if (request == nullptr || !request->property("hasChoices").toBool()) return false;
        QMetaObject::invokeMethod(request, "leave");
      } else {
        QMetaObject::invokeMethod(router(), "replace", Q_ARG(QString, QStringLiteral("Root")));
      }
      processEventsFor(20);
    }
    return false;
  }
  // Closes every Controls popup open over the window: sheets, drawers, the status toast.
  static void closePopups() {
    for (QQuickItem* item : overlay()->childItems()) {
      QObject* popup = item->parent();
      if (item->isVisible() && popup != nullptr && popup->inherits("QQuickPopup"))
        QMetaObject::invokeMethod(popup, "close");
    }
    waitUntil([] {
      for (QQuickItem* item : overlay()->childItems()) {
        if (item->isVisible() && item->parent() != nullptr && item->parent()->inherits("QQuickPopup"))
          return false;
      }
      return true;
    });
  }
  // The window's topmost item, above its content and the overlay that holds its popups.
  static QQuickItem* rootItem() {
    QQuickItem* root = window_->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
  }
  static QQuickItem* overlay() {
    for (QQuickItem* item : rootItem()->childItems()) {
      if (item->inherits("QQuickOverlay")) return item;
    }
    return rootItem();
  }

  static QObject* singleton(const char* module, const char* name) {
    return engine_->singletonInstance<QObject*>(qmlTypeId(module, 1, 0, name));
  }
  static QObject* router() { return singleton("Quorvel.Ui", "AppRouter"); }
  static QObject* settings() { return singleton("Quorvel.Ui", "AppSettings"); }
  static QObject* shell() { return singleton("Quorvel.Shell", "AppShell"); }
  // The first shown item named `name` anywhere in the window, popups included.
  static QQuickItem* shown(const QString& name) {
    for (QQuickItem* item : itemsNamed(rootItem(), name)) {
      if (item->isVisible()) return item;
    }
    return nullptr;
  }
  static QQuickItem* waitShown(const QString& name) {
    QQuickItem* item = nullptr;
    waitUntil([&] { return (item = shown(name)) != nullptr; });
    return item;
  }
  // Presses a Controls button through its signal, as a tap does.
  static void pressButton(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
  }
  static void pressShown(const QString& name) {
    QQuickItem* button = waitShown(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QMetaObject::invokeMethod(button, "clicked");
  }
  // Replaces the route stack with `target`'s.
  static void go(const QString& target) {
    bool done = false;
    QMetaObject::invokeMethod(router(), "replace", Q_RETURN_ARG(bool, done), Q_ARG(QString, target),
                              Q_ARG(QVariant, QVariant()));
    ASSERT_TRUE(done) << target.toStdString();
  }
  // The tooltips open over the window, each as its rectangle in it.
  static QList<QRectF> openToolTips() {
    QList<QRectF> tips;
    for (QQuickItem* item : overlay()->childItems()) {
      QObject* popup = item->parent();
      if (item->isVisible() && popup != nullptr && popup->inherits("QQuickToolTip"))
        tips << item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    return tips;
  }
  // Moves the pointer to `to` through the points between, as a real pointer goes.
  static void glide(QPoint from, QPoint to) {
    for (int step = 1; step <= 10; ++step) {
      QTest::mouseMove(window_, from + (to - from) * step / 10);
      processEventsFor(30);
    }
  }
  // With QUORVEL_SCREENSHOT_DIR set, saves the window as `name` there once animations settled.
  static void screenshot(const QString& name, int settleMs = 700) {
    const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
    if (directory.isEmpty()) return;
    processEventsFor(settleMs);
    EXPECT_TRUE(window_->grabWindow().save(QDir(directory).filePath(name)));
  }

  // The first item of the page named `name` that is shown and has a size.
  QQuickItem* visible(const QString& name) const {
    for (QQuickItem* item : itemsNamed(page_, name)) {
      if (item->isVisible() && item->width() > 0) return item;
    }
    return nullptr;
  }
  void click(const QString& name) {
    QQuickItem* item = visible(name);
    ASSERT_NE(item, nullptr) << name.toStdString();
    // The dialogs' Controls buttons take no synthesized click on the offscreen platform: they are
    // pressed through their signal; the pads' keys get a real press and release.
    if (item->inherits("QQuickAbstractButton")) {
      QMetaObject::invokeMethod(item, "clicked");
      processEventsFor(20);
      return;
    }
    tap(item);
  }
  // A tap on the middle of `item`, as a real window receives it.
  static void tap(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    tapItem(window_, item);
  }
  // Pushes the route `name` with `extra` and waits for its page, the item named `pageName`.
  void pushPage(const QString& name, const QVariant& extra, const QString& pageName) {
    int id = 0;
    QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id), Q_ARG(QString, name),
                              Q_ARG(QVariant, extra), Q_ARG(QJSValue, QJSValue()));
    ASSERT_GT(id, 0);
    // An earlier visit's page may still stand below the new one: the shown one is taken.
    ASSERT_TRUE(waitUntil([&] {
      page_ = nullptr;
      for (QQuickItem* page : itemsNamed(window_->contentItem(), pageName)) {
        if (page->isVisible() && page->width() > 0) page_ = page;
      }
      return page_ != nullptr;
    })) << qmlProblems().join('\n').toStdString();
  }
  // Whether the card whose row has `value` under `key` lies wholly inside the page's scrolling
  // participants pager; its cards are the list's delegates, each given its row as `modelData`.
  bool cardInView(const QString& key, const QVariant& value) const {
    QQuickItem* list = visible("pagerList");
    if (list == nullptr) return false;
    for (QQuickItem* card : list->property("contentItem").value<QQuickItem*>()->childItems()) {
      if (!card->isVisible() || card->property("modelData").toMap().value(key) != value) continue;
      const QRectF shown = card->mapRectToItem(list, QRectF(0, 0, card->width(), card->height()));
      return shown.left() >= -1 && shown.right() <= list->width() + 1;
    }
    return false;
  }
  bool currentCardInView() const { return cardInView(QStringLiteral("current"), true); }
  bool dialogShown(const char* name) const {
    auto* dialog = page_->findChild<QQuickItem*>(name);
    return dialog != nullptr && dialog->isVisible();
  }

  static inline QQmlApplicationEngine* engine_ = nullptr;
  static inline QQuickWindow* window_ = nullptr;
  QQuickItem* page_ = nullptr;
};

// A game's match page over the app's controller and the store in the test's temporary home.
template <class Controller, class Face>
class MatchWindowFixture : public AppWindowFixture {
 protected:
  void TearDown() override {
    if (controller_) controller_->close();
    EXPECT_TRUE(qmlProblems().isEmpty()) << qmlProblems().join('\n').toStdString();
  }

  // Once the settings are loaded, gives the app's controller `events` (line-up, settings, start)
  // and opens its running match on `route`, the page named `pageName`.
  template <class... Events>
  void startMatch(const QString& route, const QString& pageName, Events&&... events) {
    ASSERT_TRUE(waitUntil([] { return settings()->property("isLoaded").toBool(); }));
    controller_ = serviceLocator().get<Controller>();
    (controller_->add(std::forward<Events>(events)), ...);
    ASSERT_TRUE(waitUntil([&] { return controller_->state().game->status == GameStatus::onGoing; }));
    pushPage(route, QVariant::fromValue(controller_), pageName);
    route_ = route;
    face_ = page_->property("match").template value<Face*>();
    ASSERT_NE(face_, nullptr);
  }
  // Skips the page's tutorial when it shows, unless the test keeps it.
  void skipTutorial() {
    if (keepTutorial_ || !settings()->property("showTutorial").toBool()) return;
    ASSERT_TRUE(waitUntil([&] { return visible("tutorialSkip") != nullptr; }));
    click("tutorialSkip");
    ASSERT_TRUE(waitUntil([&] { return visible("tutorialSkip") == nullptr; }));
  }

  // One way something stands over the match, opened and closed as a user does it: the keys of a
  // real window, taps of its pointer.
  struct OverMatch {
    std::string what;
    std::function<void()> open;
    std::function<void()> close;
  };
  // For each way: opens it, closes it, then `keysReachTheMatch` checks that the keys went back to
  // the match.
  void closeEachWay(const std::vector<OverMatch>& ways, const std::function<void()>& keysReachTheMatch) {
    window_->requestActivate();
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == window_; }));
    for (const OverMatch& way : ways) {
      SCOPED_TRACE(way.what);
      if (way.open) way.open();
      if (::testing::Test::HasFatalFailure()) return;
      way.close();
      if (::testing::Test::HasFatalFailure()) return;
      keysReachTheMatch();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // Whether the match holds the window's keyboard, for a page that takes no typed visits.
  void keysAreThePages() const {
    EXPECT_TRUE(waitUntil([&] { return window_->activeFocusItem() == page_; }))
        << "the focus on " << focusedName().toStdString();
  }
  static void append(std::vector<OverMatch>& ways, std::vector<OverMatch> more) {
    for (OverMatch& way : more) ways.push_back(std::move(way));
  }
  static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_, key, modifiers);
    processEventsFor(30);
  }
  static bool leaveQuestionShown() {
    auto* stack = router()->property("stack").value<QAbstractItemModel*>();
    const QModelIndex top = stack->index(stack->rowCount() - 1, 0);
    return top.data(stack->roleNames().key("dialog")).toBool() &&
           top.data(stack->roleNames().key("name")).toString() == QLatin1String("LeaveGameDialog");
  }
  bool onMatchRoute() const { return router()->property("currentName").toString() == route_; }
  QString focusedName() const {
    return window_->activeFocusItem() ? window_->activeFocusItem()->objectName() : QString();
  }

  // The ways over every match page: the leave question opened by the back button, Escape or
  // Alt+Left and closed by Cancel, Escape, Enter (it opens on Cancel) or a tap beside it; the
  // settings page over the match, left by its back button, Escape or Alt+Left.
  std::vector<OverMatch> waysOverEveryMatch() {
    const auto ask = [this](std::function<void()> how) {
      return [this, how] {
        how();
        ASSERT_TRUE(waitUntil([] { return leaveQuestionShown(); }));
        ASSERT_TRUE(waitUntil([&] { return focusedName() == "leaveCancel"; })) << focusedName().toStdString();
      };
    };
    const auto stay = [this](std::function<void()> how) {
      return [this, how] {
        how();
        ASSERT_TRUE(waitUntil([] { return !leaveQuestionShown(); }));
        ASSERT_TRUE(onMatchRoute());
      };
    };
    const auto byBack = [] { tap(shown("backButton")); };
    const auto toSettings = [this] {
      tap(shown("settingsButton"));
      ASSERT_TRUE(waitUntil([&] { return !onMatchRoute() && !leaveQuestionShown(); }));
      ASSERT_TRUE(waitForFrame(window_));
    };
    const auto back = [this](std::function<void()> how) {
      return [this, how] {
        how();
        ASSERT_TRUE(waitUntil([&] { return onMatchRoute(); }));
      };
    };
    return {
        {"leave question from the back button, Cancel tapped", ask(byBack),
         stay([] { tap(shown("leaveCancel")); })},
        {"leave question from the back button, Escape", ask(byBack), stay([] { pressKey(Qt::Key_Escape); })},
        {"leave question from the back button, Enter on Cancel", ask(byBack),
         stay([] { pressKey(Qt::Key_Return); })},
        {"leave question from the back button, a tap beside it", ask(byBack),
         stay([] { tapBesideDialog(window_); })},
        {"leave question from Escape, Cancel tapped", ask([] { pressKey(Qt::Key_Escape); }),
         stay([] { tap(shown("leaveCancel")); })},
        {"leave question from Alt+Left, Escape", ask([] { pressKey(Qt::Key_Left, Qt::AltModifier); }),
         stay([] { pressKey(Qt::Key_Escape); })},
        {"settings over the match, its back button", toSettings, back([] { tap(shown("backButton")); })},
        {"settings over the match, Escape", toSettings, back([] { pressKey(Qt::Key_Escape); })},
        {"settings over the match, Alt+Left", toSettings,
         back([] { pressKey(Qt::Key_Left, Qt::AltModifier); })},
    };
  }

  // The page's sheet `name`, opened by a tap on `button`, closed by Escape, by its close button and
  // by a tap above it.
  std::vector<OverMatch> waysOfTheSheet(const char* button, const char* name) {
    const auto open = [this, button, name] {
      tap(visible(button));
      QObject* sheet = page_->findChild<QObject*>(name);
      ASSERT_NE(sheet, nullptr) << name;
      ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); })) << name;
    };
    const auto closed = [this, name](std::function<void()> how) {
      return [this, name, how] {
        how();
        QObject* sheet = page_->findChild<QObject*>(name);
        ASSERT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); })) << name;
      };
    };
    const auto tapAbove = [this, name] {
      QObject* sheet = page_->findChild<QObject*>(name);
      const int top = sheet->property("y").toInt();
      ASSERT_GT(top, 20) << name << " leaves no room above it";
      tapAt(window_, QPoint(sheet->property("x").toInt() + sheet->property("width").toInt() / 2, top / 2));
    };
    return {{std::string(name) + ", Escape", open, closed([] { pressKey(Qt::Key_Escape); })},
            {std::string(name) + ", its close button", open, closed([] { tap(shown("sheetClose")); })},
            {std::string(name) + ", a tap above it", open, closed(tapAbove)}};
  }

  // The tour over the match that `start` opens on a new page, the last one left, ended by Skip, by
  // Escape, or by Done after its steps.
  std::vector<OverMatch> waysOfTheTour(const std::function<void()>& start) {
    const auto open = [this, start] {
      QMetaObject::invokeMethod(settings(), "setShowTutorial", Q_ARG(bool, true));
      ASSERT_TRUE(waitUntil([] { return settings()->property("showTutorial").toBool(); }));
      keepTutorial_ = true;
      controller_->close();
      ASSERT_TRUE(goHome());
      start();
      keepTutorial_ = false;
      ASSERT_TRUE(waitUntil([&] { return focusedName() == "tutorialNext"; })) << focusedName().toStdString();
    };
    const auto ended = [this](std::function<void()> how) {
      return [this, how] {
        how();
        ASSERT_TRUE(waitUntil([&] { return visible("tutorialBubble") == nullptr; }));
      };
    };
    return {
        {"the tour, Skip tapped", open, ended([this] { tap(visible("tutorialSkip")); })},
        {"the tour, Escape", open, ended([] { pressKey(Qt::Key_Escape); })},
        {"the tour, Done after its steps", open, ended([this] {
           for (int step = 0; step < 10 && visible("tutorialNext") != nullptr; ++step)
             tap(visible("tutorialNext"));
         })},
    };
  }

  // The finished dialog of a match that `finish` plays to its end, left by Replay tapped, by Replay
  // reached with Tab and pressed with Enter, and by Replay after the statistics and back, also once
  // Escape, Tab and Shift+Tab went round it (never to a control behind it).
  std::vector<OverMatch> waysOfTheFinishedDialog(const std::function<void()>& finish) {
    const auto finished = [this, finish] {
      finish();
      ASSERT_TRUE(waitUntil([&] { return dialogShown("finishedDialog") && face_->saved(); }));
      ASSERT_TRUE(waitForFrame(window_));  // its keys take taps where it is drawn
      // On itself, whatever key an earlier showing left focused: an Enter left over presses nothing.
      ASSERT_EQ(window_->activeFocusItem(), page_->findChild<QQuickItem*>("finishedDialog"))
          << "the focus on " << focusedName().toStdString();
    };
    const auto replayed = [this](std::function<void()> how) {
      return [this, how] {
        how();
        ASSERT_TRUE(waitUntil([&] { return !dialogShown("finishedDialog") && !face_->finished(); }));
      };
    };
    const auto statisticsAndBack = [this, finished] {
      finished();
      tap(visible("finishedStatistics"));
      ASSERT_TRUE(waitUntil([&] { return !onMatchRoute(); }));
      ASSERT_TRUE(waitForFrame(window_));
      tap(shown("backButton"));
      ASSERT_TRUE(waitUntil([&] { return onMatchRoute() && dialogShown("finishedDialog"); }));
      ASSERT_TRUE(waitForFrame(window_));
    };
    return {
        {"the finished dialog, Replay tapped", finished,
         replayed([this] { tap(visible("finishedReplay")); })},
        {"the finished dialog, Tab to Replay and Enter", finished, replayed([this] {
           for (int tab = 0; tab < 6 && focusedName() != "finishedReplay"; ++tab) pressKey(Qt::Key_Tab);
           pressKey(Qt::Key_Return);
         })},
        {"the finished dialog, the statistics and back, Replay tapped", statisticsAndBack,
         replayed([this] { tap(visible("finishedReplay")); })},
        {"the finished dialog, the statistics and back, Escape, Tab and Shift+Tab round it, Replay tapped",
         [this, statisticsAndBack] {
           statisticsAndBack();
           pressKey(Qt::Key_Escape);
           QQuickItem* dialog = page_->findChild<QQuickItem*>("finishedDialog");
           for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
             for (int tab = 1; tab <= 4; ++tab) {
               pressKey(Qt::Key_Tab, modifiers);
               QQuickItem* focused = window_->activeFocusItem();
               ASSERT_TRUE(focused != nullptr && dialog->isAncestorOf(focused))
                   << (modifiers ? "Shift+Tab " : "Tab ") << tab << " reached "
                   << focusedName().toStdString();
             }
           }
         },
         replayed([this] { tap(visible("finishedReplay")); })},
    };
  }

  std::shared_ptr<Controller> controller_;
  Face* face_ = nullptr;
  bool keepTutorial_ = false;
  QString route_;
};

}  // namespace qv::testing
