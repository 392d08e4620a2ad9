#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"

namespace qv::testing {

// The whole app in its 1280x800 window, started once per suite in the test's temporary home, with
// QML problems recorded; a test finds items of its page by name and clicks them as a user would.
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
  }
  static void TearDownTestSuite() {
    delete std::exchange(engine_, nullptr);
    appShutdown();
    qInstallMessageHandler(nullptr);
  }

  static QObject* router() {
    return engine_->singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppRouter"));
  }
  static QObject* settings() {
    return engine_->singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppSettings"));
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
    QMetaObject::invokeMethod(router(), "push", Q_RETURN_ARG(int, id), Q_ARG(QString, name), Q_ARG(QVariant, extra),
                              Q_ARG(QJSValue, QJSValue()));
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
