#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QJSValue>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <memory>
#include <vector>

#include "app/app_main.h"
#include "app/routing/app_routes.h"
#include "screens/pages/document_page_face.h"
#include "tests/support/gui_app_environment.h"
#include "tests/support/local_http_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/quick_items.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::LocalHttpServer;

// The application set up as the executable sets it up: the web engine is not initialised before
// the application object, only prepared for; its QML module loads with the first document page.
class WebAppEnvironment : public testing::GuiAppEnvironment {
 public:
  void SetUp() override {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    GuiAppEnvironment::SetUp();
  }
};

[[maybe_unused]] const ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new WebAppEnvironment);

QByteArray documentHtml(const QString& elsewhere) {
  return "<!doctype html><html><head><title>Privacy</title></head>"
         "<body style=\"font-family: sans-serif; margin: 24px; max-width: 760px\"><h1>Privacy Policy</h1>"
         "<p>Your players, teams and matches stay on your computer. Nothing is sent anywhere unless you "
         "write to us from the contact form.</p>"
         "<p><a id=\"away\" href=\"" +
         elsewhere.toUtf8() + "\">Elsewhere</a></p></body></html>";
}

// The app's window with a document page of the route's frame on top, its document served by a
// local server: the routes take their addresses from the build's configuration.
class DocumentPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    engine_ = std::make_unique<QQmlApplicationEngine>();
    ASSERT_TRUE(appMain(*engine_));
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    ASSERT_NE(window_, nullptr);
    window_->resize(1280, 800);
  }
  void TearDown() override {
    page_.reset();
    engine_.reset();
    appShutdown();
  }

  void open(const QString& address) {
    face_ = std::make_unique<DocumentPageFace>(QUrl(address), false,
                                               [this](const QUrl& url) { openedExternally_.push_back(url); });
    QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/qml/RoutePage.qml")));
    page_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{"routeName", "PrivacyPolicy"},
         {"page", QString::fromLatin1(kDocumentPage)},
         {"frame", QVariantMap{{"isSubPage", true}}},
         {"inputs", QVariantMap{{"face", QVariant::fromValue(face_.get())}}}})));
    ASSERT_NE(page_, nullptr) << component.errorString().toStdString();
    page_->setParentItem(window_->contentItem());
    page_->setSize(QSizeF(window_->size()));
    page_->setZ(100);
    ASSERT_TRUE(testing::waitUntil([&] { return view() != nullptr; }));
  }

  QQuickItem* view() const {
    const auto views = itemsNamed(page_.get(), "documentView");
    return views.isEmpty() ? nullptr : views.first();
  }
  bool indicatorShown() const {
    const auto indicators = itemsNamed(page_.get(), "documentLoading");
    return !indicators.isEmpty() && indicators.first()->isVisible();
  }
  bool loaded() const {
    return !view()->property("loading").toBool() && view()->property("loadProgress").toInt() == 100;
  }

  std::unique_ptr<QQmlApplicationEngine> engine_;
  QQuickWindow* window_ = nullptr;
  std::unique_ptr<DocumentPageFace> face_;
  std::unique_ptr<QQuickItem> page_;
  std::vector<QUrl> openedExternally_;
};

TEST_F(DocumentPageTest, ShowsTheDocumentAndOpensALinkToAnotherOriginOutsideTheView) {
  LocalHttpServer documents;
  LocalHttpServer elsewhere;
  const QString away = elsewhere.url("/elsewhere");
  documents.respondWith(200, documentHtml(away), "text/html; charset=utf-8");
  open(documents.url("/privacy"));
  ASSERT_TRUE(testing::waitUntil([&] { return loaded(); }));
  EXPECT_EQ(view()->property("title").toString(), "Privacy");
  EXPECT_EQ(view()->property("url").toUrl(), QUrl(documents.url("/privacy")));
  EXPECT_TRUE(view()->isVisible());
  EXPECT_GT(view()->width(), 1000);
  EXPECT_FALSE(indicatorShown());
  ASSERT_FALSE(documents.requests().isEmpty());
  EXPECT_EQ(documents.requests().first().method, "GET");

  // Not a check: with QUORVEL_SCREENSHOT_DIR set, run under a real display (Xvfb) to write the page
  // in light mode, as reached from the settings page, as a PNG file.
  const QString directory = qEnvironmentVariable("QUORVEL_SCREENSHOT_DIR");
  if (!directory.isEmpty()) {
    QObject* settings = engine_->singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppSettings"));
    QObject* router = engine_->singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppRouter"));
    ASSERT_TRUE(testing::waitUntil([&] { return settings->property("isLoaded").toBool(); }));
    QMetaObject::invokeMethod(settings, "setThemeMode", Q_ARG(int, 1));
    int id = 0;
    QMetaObject::invokeMethod(router, "push", Q_RETURN_ARG(int, id), Q_ARG(QString, "Settings"),
                              Q_ARG(QVariant, QVariant()), Q_ARG(QJSValue, QJSValue()));
    testing::processEventsFor(1500);
    EXPECT_TRUE(window_->grabWindow().save(QDir(directory).filePath(QStringLiteral("document-page.png"))));
  }

  QMetaObject::invokeMethod(view(), "runJavaScript",
                            Q_ARG(QString, "document.getElementById('away').click()"));
  ASSERT_TRUE(testing::waitUntil([&] { return !openedExternally_.empty(); }));
  EXPECT_EQ(openedExternally_, std::vector<QUrl>{QUrl(away)});
  testing::processEventsFor(500);
  EXPECT_EQ(view()->property("url").toUrl(), QUrl(documents.url("/privacy")));
  EXPECT_TRUE(elsewhere.requests().isEmpty()) << "the view never asked the other origin";
}

TEST_F(DocumentPageTest, AServerThatIsGoneLeavesThePageWithoutItsIndicatorAndLogsTheError) {
  testing::LogCapture log;
  open(QStringLiteral("http://127.0.0.1:%1/privacy").arg(testing::closedLocalPort()));
  ASSERT_TRUE(testing::waitUntil([&] { return !view()->property("loading").toBool(); }));
  ASSERT_TRUE(testing::waitUntil([&] { return log.messages().find("[error]") != std::string::npos; }));
  EXPECT_NE(log.messages().find("The document page failed to load"), std::string::npos) << log.messages();
  EXPECT_FALSE(indicatorShown());
  EXPECT_TRUE(view()->isVisible()) << "no retry and no message: the page stays as it is";
  EXPECT_TRUE(openedExternally_.empty());
}

}  // namespace
}  // namespace qv
