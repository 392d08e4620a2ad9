// The app's host as runner/main.cpp makes it (the main window, SIGTERM handling, the event loop),
// with one more step: once the app has started, a match of the game named by the first argument
// ("x01", "cricket" or "aroundTheClock") runs on its page with one visit played, and the line
// "running <game uid>" is written to standard output. What a player's app holds when it is told to
// quit mid-match.
#include <QtQml/qqml.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <QApplication>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/routing/atc_match_leave.h"
#include "app/routing/cricket_match_leave.h"
#include "app/routing/x01_match_leave.h"
#include "app/shell/app_shell.h"
#include "engines/bot/play_cricket_bot_round.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_game_rules.h"
#include "platform/locator/service_locator.h"
#include "platform/logging/app_logger.h"
#include "runner/host_application.h"
#include "runner/main_window.h"
#include "runner/termination_signal.h"
#include "user/user_controller.h"

namespace {

using qv::serviceLocator;

// Pushes `route` with `extra` on the app's router, as a page would.
void push(const char* route, const QVariant& extra) {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    QQmlEngine* engine = qmlEngine(window);
    if (!engine) continue;
    QObject* router = engine->singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppRouter"));
    int id = 0;
    QMetaObject::invokeMethod(router, "push", Q_RETURN_ARG(int, id),
                              Q_ARG(QString, QString::fromLatin1(route)), Q_ARG(QVariant, extra),
                              Q_ARG(QJSValue, QJSValue()));
    return;
  }
}

// Starts the match on `route` with the controller's events and plays one visit; answers the game's
// uid once the turn has passed on, through `done`.
template <class Controller>
void runMatch(const char* route, std::function<void(Controller&)> start,
              std::function<void(Controller&)> visit, std::function<void(const std::string&)> done) {
  auto controller = serviceLocator().get<Controller>();
  start(*controller);
  auto* poll = new QTimer(qApp);
  poll->start(20);
  auto stage = std::make_shared<int>(0);
  auto first = std::make_shared<std::string>();
  QObject::connect(poll, &QTimer::timeout, [=] {
    const auto& game = controller->state().game;
    if (*stage == 0 && game->status == qv::GameStatus::onGoing) {
      push(route, QVariant::fromValue(controller));
      *first = game->currentParticipantId;
      visit(*controller);
      *stage = 1;
    } else if (*stage == 1 && game->currentParticipantId != *first) {
      poll->stop();
      done(game->uid);
    }
  });
}

void startMatchOf(const std::string& game, std::function<void(const std::string&)> done) {
  if (game == "x01") {
    runMatch<qv::X01GameController>(
        "X01Match",
        [](qv::X01GameController& c) {
          qv::X01ParticipantsAdded added;
          for (const char* name : {"Ann", "Bob"})
            added.participants.emplace_back(
                qv::IX01Participant(qv::X01Player(qv::X01Player::Args{.name = name})));
          c.add(std::move(added));
          c.add(qv::X01SettingsChanged{qv::X01GameSettings()});
          c.add(qv::X01MatchStartRequested{});
        },
        [](qv::X01GameController& c) {
          const qv::X01Game running = c.state().game;
          const std::int64_t left = qv::remainingScoreOf(*qv::currentX01Participant(running)) - 60;
          const qv::AnyX01Visit visit =
              qv::X01Score(qv::X01Score::Args{.number = 60, .dartsUsed = 3, .remainingScoreNum = left});
          c.add(qv::X01VisitSubmitted{visit, qv::X01TurnStamp::of(running)});
        },
        done);
  } else if (game == "cricket") {
    runMatch<qv::CricketGameController>(
        "CricketMatch",
        [](qv::CricketGameController& c) {
          qv::CricketParticipantAdded added;
          for (const char* name : {"Ann", "Bob"})
            added.picked.emplace_back(
                qv::ICricketParticipant(qv::CricketPlayer(qv::CricketPlayer::Args{.name = name})));
          c.add(std::move(added));
          c.add(qv::CricketSettingsChanged{qv::CricketGameSettings()});
          c.add(qv::CricketMatchStartRequested{});
        },
        [](qv::CricketGameController& c) {
          for (int i = 0; i < 3; ++i) c.add(qv::CricketDartEntered{qv::cricketDartOf("T20"), {}});
          c.add(qv::CricketRoundSubmitted{});
        },
        done);
  } else {
    runMatch<qv::AtcGameController>(
        "AtcMatch",
        [](qv::AtcGameController& c) {
          std::vector<qv::IAtcParticipant> participants;
          for (const char* name : {"Ann", "Bob"})
            participants.emplace_back(qv::AtcPlayer(qv::AtcPlayer::Args{.name = name}));
          c.add(qv::AtcParticipantsSet{participants});
          c.add(qv::AtcSettingsChanged{qv::AtcGameSettings()});
          c.add(qv::AtcMatchStartRequested{});
        },
        [](qv::AtcGameController& c) {
          const qv::TurnStamp turn = qv::TurnStamp::of(c.state().game);
          for (int i = 0; i < 3; ++i) c.add(qv::AtcHit{turn});
        },
        done);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  qv::prepareHostApplication();
  QApplication application(argc, argv);
  qv::nameHostApplication();
  const std::string game = argc > 1 ? argv[1] : "x01";

  // The app prints its log in debug builds only; the test reads it from standard error.
  qv::setAppLogSink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
  qv::TerminationSignal termination;
  qv::MainWindow window;
  if (!window.start()) return 1;
  // The match starts once the user is loaded, as in a player's app, where it loaded long before.
  auto* wait = new QTimer(&application);
  QObject::connect(wait, &QTimer::timeout, [wait, game] {
    qv::AppShell* shell = qv::AppShell::current();
    if (!shell || !shell->user() || !shell->user()->state().user) return;
    wait->stop();
    startMatchOf(game, [](const std::string& uid) {
      std::printf("running %s\n", uid.c_str());
      std::fflush(stdout);
    });
  });
  wait->start(20);
  return QApplication::exec();
}
