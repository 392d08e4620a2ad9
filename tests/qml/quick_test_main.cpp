#include <QApplication>
#include <QFuture>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

#include "app/core/game_replay_log.h"
#include "app/pages/settings_page_face.h"
#include "app/settings/app_settings_controller.h"
#include "app/shell/app_shell.h"
#include "app/startup/service_registrations.h"
#include "app/startup/store_opening.h"
#include "app/user/user_controller.h"
#include "platform/locator/service_locator.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "tests/support/fake_settings_services.h"
#include "tests/support/temp_home.h"

namespace {

class NoUser final : public qv::GetOrCreateUserUseCase {
 public:
  QFuture<qv::User> call() override {
    return QtFuture::makeReadyFuture(qv::User({.name = std::string("tester")}));
  }
};

// The shell the pages stand on, as after a start-up with default settings.
class Setup : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  void applicationAvailable() {
    // The app's services over a store in a temporary folder, for the pages the routes open.
    qv::registerServices(qv::serviceLocator());
    qv::serviceLocator().get<qv::DatabaseHolderContract>()->setStore(
        qv::openAppStore(QString::fromStdString((qv::testing::makeTempDir("qml") / "store").string())));
    shell_ = std::make_unique<qv::AppShell>();
    shell_->registerWithQml();
    user_ = std::make_shared<qv::UserController>(std::make_shared<NoUser>());
    const auto repository = std::make_shared<qv::testing::FakeAppSettingsRepository>();
    shell_->attach(std::make_shared<qv::AppSettingsController>(
                       std::make_shared<qv::AppEventBus>(), std::make_shared<qv::LoadAppSettingsUseCase>(repository),
                       std::make_shared<qv::SaveAppSettingsUseCase>(repository),
                       std::make_shared<qv::testing::FakeGameConfigStore>()),
                   user_, QStringLiteral("1.0.24"), nullptr);
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The settings page's face with a match played a moment ago and both documents configured.
    auto log = std::make_shared<qv::GameReplayLog>();
    log->addEntry("X01UndoRequested", "Turn action dispatched: X01UndoRequested", "x01");
    settingsFace_ = std::make_unique<qv::SettingsPageFace>(log, QStringLiteral("http://127.0.0.1/privacy"),
                                                           QStringLiteral("http://127.0.0.1/terms"));
    engine->rootContext()->setContextProperty(QStringLiteral("recentMatchSettingsFace"), settingsFace_.get());
  }
  void cleanupTestCase() {
    user_->close();
    settingsFace_.reset();
    shell_.reset();
    qv::serviceLocator().reset();
  }

 private:
  std::unique_ptr<qv::AppShell> shell_;
  std::shared_ptr<qv::UserController> user_;
  std::unique_ptr<qv::SettingsPageFace> settingsFace_;
};

}  // namespace

int main(int argc, char** argv) {
  qv::testing::useTemporaryHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The chart types need the widgets application, so the test makes it before Qt Quick Test would
  // make a plain one.
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QApplication::setApplicationName(QStringLiteral("QuorvelQmlTests"));
  Setup setup;
  return quick_test_main_with_setup(argc, argv, "qml_tests", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "quick_test_main.moc"
