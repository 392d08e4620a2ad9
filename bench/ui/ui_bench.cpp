// The X01 match screen of the whole app, offscreen, over the store in a temporary home: 300 visits
// typed on the keyboard (a digit, then Enter). For each visit, the time from the Enter key event to
// the swap of the first frame that shows the new remaining score. Prints the median and the 99th
// percentile.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/app_main.h"
#include "app/routing/x01_match_leave.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/locator/service_locator.h"
#include "screens/game/x01_match_face.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"

namespace {

using namespace qv;

void collectNamed(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) found << child;
    collectNamed(child, name, found);
  }
}

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
  for (QQuickItem* child : root->childItems()) {
    if (child->objectName() == name) return child;
    if (QQuickItem* found = findNamed(child, name)) return found;
  }
  return nullptr;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  qv::testing::useTemporaryHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // The last used settings are kept through QSettings, which needs the application's names: without
  // them the match never started.
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorvelBench"));
  int status = 1;
  {
    QQmlApplicationEngine engine;
    if (!appMain(engine)) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    window->resize(1280, 800);
    QObject* router = engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppRouter"));
    QObject* settings = engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Shell", 1, 0, "AppSettings"));
    qv::testing::waitUntil([&] { return settings->property("isLoaded").toBool(); }, 20000);
    // The tutorial would hold the keys.
    QMetaObject::invokeMethod(settings, "setShowTutorial", Q_ARG(bool, false));
    qv::testing::waitUntil([&] { return !settings->property("showTutorial").toBool(); });

    auto controller = serviceLocator().get<X01GameController>();
    controller->add(X01ParticipantsAdded{{IX01Participant(X01Player(X01Player::Args{.name = "A"})),
                                          IX01Participant(X01Player(X01Player::Args{.name = "B"}))}});
    controller->add(X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 501})});
    controller->add(X01MatchStartRequested{});
    if (!qv::testing::waitUntil([&] { return !controller->state().game->currentParticipantId.empty(); })) {
      std::fprintf(stderr, "the match did not start\n");
      return 1;
    }
    int id = 0;
    QMetaObject::invokeMethod(router, "push", Q_RETURN_ARG(int, id), Q_ARG(QString, "X01Match"),
                              Q_ARG(QVariant, QVariant::fromValue(controller)), Q_ARG(QJSValue, QJSValue()));
    QQuickItem* page = nullptr;
    qv::testing::waitUntil([&] {
      page = findNamed(window->contentItem(), "x01MatchPage");
      return page != nullptr && page->isVisible();
    });
    window->show();
    window->requestActivate();
    qv::testing::waitUntil([&] { return QGuiApplication::focusWindow() == window; });
    qv::testing::waitUntil([&] { return page->hasActiveFocus(); });
    auto* face = page->property("match").value<X01MatchFace*>();
    // The remaining scores the cards show, read afresh each time (whatever became of the cards).
    const auto shownScores = [&] {
      QList<QQuickItem*> cards;
      collectNamed(page, "remaining", cards);
      QString texts;
      for (QQuickItem* card : cards) texts += card->property("text").toString() + ' ';
      return texts;
    };

    std::vector<double> samples;
    QElapsedTimer clock;
    QString before;
    std::atomic<bool> measuring = false;
    std::atomic<bool> synced = false;
    // The frame that shows the visit is the first one whose scene was synchronized (the GUI thread
    // stands still meanwhile) with the new score in the cards; it is timed when it is swapped.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [&] {
          if (measuring && !synced && shownScores() != before) synced = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
          if (measuring && synced) {
            samples.push_back(double(clock.nsecsElapsed()) / 1e6);
            synced = false;
            measuring = false;
          }
        },
        Qt::DirectConnection);
    for (int visit = 0; visit < 300; ++visit) {
      before = shownScores();
      QTest::keyClick(window, Qt::Key_1);
      qv::testing::waitUntil([&] { return face->typedNumber() == 1; });
      qv::testing::processEventsFor(2);
      synced = false;
      clock.start();
      measuring = true;
      QTest::keyClick(window, Qt::Key_Return);
      if (!qv::testing::waitUntil([&] { return !measuring; })) {
        std::fprintf(stderr, "visit %d never reached the screen\n", visit);
        return 1;
      }
    }
    std::printf("visit_to_frame_ms=%.2f visit_to_frame_p99_ms=%.2f visits=%zu\n", percentile(samples, 0.5),
                percentile(samples, 0.99), samples.size());
    status = 0;
    controller->close();
  }
  appShutdown();
  return status;
}
