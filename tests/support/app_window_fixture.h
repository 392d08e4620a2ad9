#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QList>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>
#include <QVariantMap>
#include <memory>
#include <utility>

#include "app/app_main.h"
#include "domain/enums.h"
#include "platform/locator/service_locator.h"
#include "settings/app_settings_state.h"
#include "tests/support/gui_app_environment.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"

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
    // A dialog shown a moment ago is laid out in its first frame, which a busy machine may not have
    // drawn yet: its rows and layouts place their items now, so the press lands where the item is.
    QList<QQuickItem*> ancestors;
    for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) ancestors.prepend(at);
    for (QQuickItem* at : ancestors) at->ensurePolished();
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(window_, at);
    QTest::mousePress(window_, Qt::LeftButton, {}, at);
    processEventsFor(20);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, at);
    processEventsFor(20);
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

  std::shared_ptr<Controller> controller_;
  Face* face_ = nullptr;
  bool keepTutorial_ = false;
};

}  // namespace qv::testing
