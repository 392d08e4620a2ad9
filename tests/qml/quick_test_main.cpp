#include <QApplication>
#include <QFuture>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

#include "app/shell/app_shell.h"
#include "app/startup/service_registrations.h"
#include "app/startup/store_opening.h"
#include "platform/locator/service_locator.h"
#include "screens/pages/settings_page_face.h"
#include "screens/statistics/x01_agg_stats_view.h"
#include "session/app_event_bus.h"
#include "session/database_holder.h"
#include "session/game_replay_log.h"
#include "settings/app_settings_controller.h"
#include "tests/support/fake_settings_services.h"
#include "tests/support/temp_home.h"
#include "user/user_controller.h"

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
    shell_->attach(
        std::make_shared<qv::AppSettingsController>(std::make_shared<qv::AppEventBus>(),
                                                    std::make_shared<qv::LoadAppSettingsUseCase>(repository),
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
    // Three players' X01 games on three days of December 2026, the last without games for Cara.
    const auto player = [](const char* name, std::uint32_t color, std::vector<double> averages) {
      qv::OrderedMap<qv::DateTime, std::vector<qv::X01Statistics>> days;
      for (std::size_t day = 0; day < averages.size(); ++day) {
        const double a = averages[day];
        days.set(qv::DateTime::local(2026, 12, int(day) * 3 + 1),
                 {qv::X01Statistics(
                     {.legsWon = std::int64_t(day % 2),
                      .roundScore = qv::MinAvgMax({.min = a - 20, .avg = a, .max = a + 40}),
                      .first9dartsAvg = a + 5,
                      .hitAttempts = qv::HitAttempts({.hit = 1, .attempts = std::int64_t(day) + 2}),
                      .scoreIntervals = qv::ScoreIntervals({.s60_99 = 3, .s100_139 = std::int64_t(day)})})});
      }
      return qv::X01AggStatsValue(
          qv::X01PlayerAggregatedStatistics({.gamePoints = 501,
                                             .name = std::string(name),
                                             .uid = std::string(name),
                                             .color = qv::Color(color),
                                             .aggregatedStatistics = {{501, std::move(days)}}}));
    };
    x01AggStats_ = std::make_unique<qv::X01AggStatsView>();
    x01AggStats_->setInputs({player("Anna", 0xFF2196F3, {45, 52, 61}),
                             player("Ben", 0xFFE91E63, {38, 41, 40}), player("Cara", 0xFF4CAF50, {55, 49})},
                            501, {qv::DateTime::local(2026, 12, 1), qv::DateTime::local(2026, 12, 9)});
    engine->rootContext()->setContextProperty(QStringLiteral("sampleX01AggStats"), x01AggStats_.get());
  }
  void cleanupTestCase() {
    user_->close();
    settingsFace_.reset();
    x01AggStats_.reset();
    shell_.reset();
    qv::serviceLocator().reset();
  }

 private:
  std::unique_ptr<qv::AppShell> shell_;
  std::shared_ptr<qv::UserController> user_;
  std::unique_ptr<qv::SettingsPageFace> settingsFace_;
  std::unique_ptr<qv::X01AggStatsView> x01AggStats_;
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
