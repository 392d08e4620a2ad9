// The X01 match screen of the whole app, offscreen, over the store in a temporary home: 300 visits
// typed on the keyboard (a digit, then Enter). For each visit, the time from the Enter key event to
// the swap of the first frame that shows the new remaining score. Prints the median and the 99th
// percentile.
//
// Then the burst mode: 300 visits whose keys (digits, Backspace, Space, Enter) are all posted to the
// window at once, before the event loop runs, as a fast typist or key repeat sends them. Prints
// `burst_visits=300 burst_visits_wrong=<n>`, the visits recorded with another score than typed (or
// not at all); it must be 0. Then chains: six visits at a time, the two players' turns in a row, all
// their keys posted at once (the keys after an Enter arrive before the turn has visibly passed).
// Prints `burst_chain_visits=<n> burst_chain_wrong=<n>`, the visits booked with another score, to
// the other player, or not at all; it must be 0. `ui_bench --burst` runs the burst modes alone.
//
// Then the keys after dialogs: each dialog, sheet and page over the match opened and closed as a
// user does it (the leave question left by Cancel, Escape, Enter or a tap beside it, the settings
// page left by its back button or Escape, the sheets), then a visit typed. Prints
// `keys_after_dialogs_visits=<n> keys_after_dialogs_wrong=<n>`, the visits not booked as typed; it
// must be 0.
//
// On the software renderer (the bench asks for it; the offscreen platform draws with it anyway):
// the menu drawer of the home page opened by its button and closed by Escape or a tap beside it 200
// times, then each sheet of the three match pages 50 times, closed the same two ways. Prints
// `software_drawer_openings=<n> software_drawer_openings_wrong=<n>` and `software_sheet_openings=<n>
// software_sheet_openings_wrong=<n>`, the openings that did not show or close; it must be 0, and the
// process end normally.
// `ui_bench --software` runs them alone.
//
// `ui_bench --dates` prints, for each language of the app, 25 December 2026 as the games list writes it
// and as the charts' date axis labels it: `date_ja=2026年12月25日 axis_ja=12月25日`; then the date
// picker's title of December 2026 and its row of weekdays: `month_es=Diciembre de 2026`,
// `weekdays_ru=Вс Пн Вт Ср Чт Пт Сб`.

#include <QAbstractItemModel>
#include <QCategoryAxis>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_main.h"
#include "app/routing/x01_match_leave.h"
#include "engines/controllers/atc_game_controller.h"
#include "engines/controllers/cricket_game_controller.h"
#include "engines/controllers/x01_game_controller.h"
#include "engines/x01/x01_game_rules.h"
#include "l10n/l10n.h"
#include "l10n/qml/date_text.h"
#include "platform/locator/service_locator.h"
#include "screens/game/x01_match_face.h"
#include "screens/statistics/date_axis_labels.h"
#include "tests/support/bench_app_window.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_taps.h"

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

// The visits of the burst mode, each as its keys ("B" Backspace, "S" Space, "E" Enter) and the score
// they make.
struct BurstVisit {
  const char* keys;
  std::int64_t score;
};
constexpr BurstVisit kBurstVisits[] = {
    {"100E", 100},   {"60B5E", 65}, {"140E", 140},    {"26E", 26},
    {"45BB81E", 81}, {"180E", 180}, {"60S45SE", 105}, {"181SEB0E", 180},  // 181 is refused, 180 is not
};

void postKey(QWindow* window, char key) {
  int code = Qt::Key_0 + (key - '0');
  QString text(QChar::fromLatin1(key));
  if (key == 'B') code = Qt::Key_Backspace, text = QStringLiteral("\b");
  if (key == 'S') code = Qt::Key_Space, text = QStringLiteral(" ");
  if (key == 'E') code = Qt::Key_Return, text = QStringLiteral("\r");
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
  QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
}

std::int64_t remainingOfCurrent(const X01Game& game) {
  const IX01Participant* current = currentX01Participant(game);
  return current ? remainingScoreOf(*current) : 0;
}

std::size_t visitsOf(const X01Game& game, const std::string& uid) {
  if (!game->participants.contains(uid)) return 0;
  return std::visit([](const auto& s) { return s->scoreLog.size(); }, game->participants.at(uid).gameScore());
}

std::vector<std::int64_t> logOf(const X01Game& game, const std::string& uid) {
  std::vector<std::int64_t> visits;
  std::visit(
      [&](const auto& s) {
        for (const auto& visit : s->scoreLog) visits.push_back(visit->number);
      },
      game->participants.at(uid).gameScore());
  return visits;
}

std::int64_t lastVisitOf(const X01Game& game, const std::string& uid) {
  return std::visit([](const auto& s) { return s->scoreLog.empty() ? -1 : s->scoreLog.back()->number; },
                    game->participants.at(uid).gameScore());
}

// Christmas 2026 as the games list writes it and as the axis of a chart over 24-26 December labels it.
void printDates() {
  const QDateTime christmas(QDate(2026, 12, 25), QTime(0, 0));
  for (const Locale& locale : L10n::supportedLocales()) {
    const QString code = QString::fromStdString(locale.languageCode());
    QCategoryAxis axis;
    axis.setRange(double(christmas.addDays(-1).toMSecsSinceEpoch()),
                  double(christmas.addDays(1).toMSecsSinceEpoch()));
    DateAxisLabels().label(&axis, axis.min(), axis.max(), QRectF(60, 8, 900, 300), 980, code);
    QString label = QStringLiteral("(none)");
    for (const QString& name : axis.categoriesLabels()) {
      if (axis.endValue(name) == double(christmas.toMSecsSinceEpoch())) label = name;
    }
    std::printf("date_%s=%s axis_%s=%s\n", qPrintable(code),
                dateText(christmas, u"yMMMd", code).toUtf8().constData(), qPrintable(code),
                label.toUtf8().constData());
    // The date picker's title and its row of weekdays, Sunday first, as it writes them.
    QStringList weekdays;
    for (int day = 0; day < 7; ++day) weekdays << dateText(christmas.addDays(2 + day), u"EEE", code);
    std::printf("month_%s=%s\nweekdays_%s=%s\n", qPrintable(code),
                dateText(christmas.addDays(-24), u"yMMMM", code).toUtf8().constData(), qPrintable(code),
                weekdays.join(' ').toUtf8().constData());
  }
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

QQuickItem* shownNamed(QQuickItem* root, const QString& name) {
  QList<QQuickItem*> found;
  collectNamed(root, name, found);
  for (QQuickItem* item : found) {
    if (item->isVisible()) return item;
  }
  return nullptr;
}

struct KeysAfterDialogs {
  int visits = 0;
  int wrong = 0;
};

// Each dialog, sheet and page over the match opened and closed as a user does it (taps of the
// pointer, keys of the window), then a visit typed: booked with its score, or counted wrong.
KeysAfterDialogs keysAfterDialogs(QQuickWindow& window, QObject* router, QQuickItem& page,
                                  X01GameController& controller, X01MatchFace& face) {
  QQuickItem* root = window.contentItem();
  while (root->parentItem()) root = root->parentItem();
  const auto tap = [&](const char* name) {
    QQuickItem* item = nullptr;
    qv::testing::waitUntil([&] { return (item = shownNamed(root, name)) != nullptr; });
    if (item == nullptr) return false;
    qv::testing::tapItem(&window, item);
    return true;
  };
  const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window, code, modifiers);
    qv::testing::processEventsFor(30);
  };
  const auto tapBeside = [&] { qv::testing::tapBesideDialog(&window); };
  const auto routeIs = [&](const char* name) { return router->property("currentName").toString() == name; };
  const auto leaveQuestion = [&] {
    auto* stack = router->property("stack").value<QAbstractItemModel*>();
    return stack->index(stack->rowCount() - 1, 0).data(stack->roleNames().key("name")).toString() ==
           QLatin1String("LeaveGameDialog");
  };
  struct Way {
    std::function<bool()> open;
    std::function<void()> close;
    std::function<bool()> closed;
  };
  const auto askLeave = [&](std::function<void()> how) {
    return [&, how] {
      how();
      return qv::testing::waitUntil(leaveQuestion) && qv::testing::waitUntil([&] {
               return window.activeFocusItem() && window.activeFocusItem()->objectName() == "leaveCancel";
             });
    };
  };
  const auto stayed = [&] { return !leaveQuestion() && routeIs("X01Match"); };
  const auto toSettings = [&] {
    return tap("settingsButton") &&
           qv::testing::waitUntil([&] { return !routeIs("X01Match") && !leaveQuestion(); });
  };
  const auto sheet = [&](const char* button, const char* name) {
    return [&, button, name] {
      QObject* popup = nullptr;
      return tap(button) && qv::testing::waitUntil([&] {
               popup = page.findChild<QObject*>(name);
               return popup != nullptr && popup->property("opened").toBool();
             });
    };
  };
  const auto sheetsClosed = [&] {
    for (const char* name : {"scoreLogSheet", "matchSettingsSheet", "playOrderSheet"}) {
      QObject* popup = page.findChild<QObject*>(name);
      if (popup != nullptr && popup->property("visible").toBool()) return false;
    }
    return true;
  };
  const auto byBack = [&] { tap("backButton"); };
  const Way ways[] = {
      {askLeave(byBack), [&] { tap("leaveCancel"); }, stayed},
      {askLeave(byBack), [&] { key(Qt::Key_Escape); }, stayed},
      {askLeave(byBack), [&] { key(Qt::Key_Return); }, stayed},
      {askLeave(byBack), tapBeside, stayed},
      {askLeave([&] { key(Qt::Key_Escape); }), [&] { tap("leaveCancel"); }, stayed},
      {toSettings, [&] { tap("backButton"); }, [&] { return routeIs("X01Match"); }},
      {toSettings, [&] { key(Qt::Key_Escape); }, [&] { return routeIs("X01Match"); }},
      {sheet("scoreLogButton", "scoreLogSheet"), [&] { key(Qt::Key_Escape); }, sheetsClosed},
      {sheet("matchSettingsButton", "matchSettingsSheet"), [&] { key(Qt::Key_Escape); }, sheetsClosed},
      {sheet("playOrderButton", "playOrderSheet"), [&] { tap("sheetClose"); }, sheetsClosed},
  };
  KeysAfterDialogs result;
  for (int round = 0; round < 4; ++round) {
    for (const Way& way : ways) {
      if (!qv::testing::waitUntil([&] { return !face.locked(); }) ||
          remainingOfCurrent(controller.state().game) < 200) {
        const std::string old = controller.state().game->uid;
        face.rematch();
        qv::testing::waitUntil([&] { return controller.state().game->uid != old && !face.locked(); });
      }
      ++result.visits;
      const bool shown = way.open();
      way.close();
      if (!shown || !qv::testing::waitUntil(way.closed)) {
        ++result.wrong;
        std::fprintf(stderr, "dialog way %d of round %d did not open and close\n", result.visits, round);
        continue;
      }
      const X01Game start = controller.state().game;
      const std::string thrower = start->currentParticipantId;
      const std::size_t visits = visitsOf(start, thrower);
      key(Qt::Key_2);
      key(Qt::Key_0);
      key(Qt::Key_Return);
      const bool booked = qv::testing::waitUntil([&] {
        const X01Game& game = controller.state().game;
        return visitsOf(game, thrower) > visits && !face.locked();
      });
      if (!booked || lastVisitOf(controller.state().game, thrower) != 20) {
        ++result.wrong;
        QQuickItem* focused = window.activeFocusItem();
        std::fprintf(stderr, "visit %d after a dialog was not booked; the focus on %s\n", result.visits,
                     focused ? qPrintable(focused->objectName()) : "nothing");
      }
    }
  }
  return result;
}

struct Openings {
  int openings = 0;
  int wrong = 0;
};

// `times` times: a tap on the page's `button` opens the popup named `name` (a drawer or a sheet),
// Escape closes it, or every other time, with `tapBeside`, a tap outside it (above a sheet, on the
// window's left edge beside a drawer); an opening it did not show or close counts wrong.
Openings openAndClose(QQuickWindow& window, QQuickItem& page, const char* button, const char* name, int times,
                      bool tapBeside = false) {
  Openings result;
  for (int opening = 0; opening < times; ++opening) {
    ++result.openings;
    QQuickItem* key = nullptr;
    QObject* popup = nullptr;
    const bool shown = qv::testing::waitUntil([&] { return (key = shownNamed(&page, button)) != nullptr; }) &&
                       (qv::testing::tapItem(&window, key), qv::testing::waitUntil([&] {
                          popup = page.findChild<QObject*>(name);
                          return popup != nullptr && popup->property("opened").toBool();
                        }));
    if (shown && tapBeside && opening % 2 == 1) {
      const int top = popup->property("y").toInt();
      qv::testing::tapAt(&window,
                         top > 20 ? QPoint(window.width() / 2, top / 2) : QPoint(8, window.height() / 2));
    } else if (shown) {
      QTest::keyClick(&window, Qt::Key_Escape);
    }
    if (!shown || !qv::testing::waitUntil([&] { return !popup->property("visible").toBool(); })) {
      ++result.wrong;
      std::fprintf(stderr, "%s opening %d did not show and close\n", name, opening);
    }
  }
  return result;
}

// Pushes the match `route` of `controller`, started by `events`, and gives its page once it shows.
template <typename Controller, typename... Events>
QQuickItem* openMatchPage(QQuickWindow& window, QObject* router,
                          const std::shared_ptr<Controller>& controller, const char* route,
                          const char* pageName, Events&&... events) {
  (controller->add(std::forward<Events>(events)), ...);
  if (!qv::testing::waitUntil([&] { return controller->state().game->status == GameStatus::onGoing; }))
    return nullptr;
  int id = 0;
  QMetaObject::invokeMethod(router, "push", Q_RETURN_ARG(int, id), Q_ARG(QString, route),
                            Q_ARG(QVariant, QVariant::fromValue(controller)), Q_ARG(QJSValue, QJSValue()));
  QQuickItem* page = nullptr;
  qv::testing::waitUntil([&] {
    page = shownNamed(window.contentItem(), pageName);
    return page != nullptr && page->width() > 0;
  });
  return page;
}

// Each sheet of the three match pages `times` times; the X01 page is shown, the others are pushed
// over it.
Openings sheetOpenings(QQuickWindow& window, QObject* router, QQuickItem& x01Page, int times) {
  Openings result;
  const auto add = [&](QQuickItem* page, std::initializer_list<std::pair<const char*, const char*>> sheets) {
    for (const auto& [button, name] : sheets) {
      const Openings sheet =
          page ? openAndClose(window, *page, button, name, times, true) : Openings{times, times};
      result.openings += sheet.openings;
      result.wrong += sheet.wrong;
    }
  };
  add(&x01Page, {{"scoreLogButton", "scoreLogSheet"},
                 {"matchSettingsButton", "matchSettingsSheet"},
                 {"playOrderButton", "playOrderSheet"}});
  CricketGameSettings cricket(CricketGameSettings::Args{.legs = 1, .winType = WinType::firstTo});
  add(openMatchPage(
          window, router, serviceLocator().get<CricketGameController>(), "CricketMatch", "cricketMatchPage",
          CricketParticipantAdded{{ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = "A"})),
                                   ICricketParticipant(CricketPlayer(CricketPlayer::Args{.name = "B"}))}},
          CricketSettingsChanged{cricket}, CricketMatchStartRequested{}),
      {{"scoreLogButton", "scoreLogSheet"}, {"participantsButton", "participantsSheet"}});
  add(openMatchPage(window, router, serviceLocator().get<AtcGameController>(), "AtcMatch", "atcMatchPage",
                    AtcParticipantsSet{{IAtcParticipant(AtcPlayer(AtcPlayer::Args{.name = "A"})),
                                        IAtcParticipant(AtcPlayer(AtcPlayer::Args{.name = "B"}))}},
                    AtcSettingsChanged{AtcGameSettings(AtcGameSettings::Args{.sets = 1, .legs = 1})},
                    AtcMatchStartRequested{}),
      {{"participantsButton", "atcParticipantsSheet"}});
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qv::testing::useTemporaryHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication application(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--dates") == 0) {
    printDates();
    return 0;
  }
  // The last used settings are kept through QSettings, which needs the application's names: without
  // them the match never started.
  QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
  QCoreApplication::setApplicationName(QStringLiteral("QuorvelBench"));
  int status = 1;
  {
    QQmlApplicationEngine engine;
    const auto app = qv::testing::startBenchAppWindow(engine);
    if (!app) return 1;
    QQuickWindow* window = app->window;
    QObject* router = app->router;
    QObject* settings = engine.singletonInstance<QObject*>(qmlTypeId("Quorvel.Ui", 1, 0, "AppSettings"));
    qv::testing::waitUntil([&] { return settings->property("isLoaded").toBool(); }, 20000);
    // The tutorial would hold the keys.
    QMetaObject::invokeMethod(settings, "setShowTutorial", Q_ARG(bool, false));
    qv::testing::waitUntil([&] { return !settings->property("showTutorial").toBool(); });

    const bool burstOnly = argc > 1 && std::strcmp(argv[1], "--burst") == 0;
    const bool softwareOnly = argc > 1 && std::strcmp(argv[1], "--software") == 0;
    window->show();
    window->requestActivate();
    qv::testing::waitUntil([&] { return QGuiApplication::focusWindow() == window; });
    if (!burstOnly) {
      QQuickItem* home = nullptr;
      qv::testing::waitUntil(
          [&] { return (home = shownNamed(window->contentItem(), "page:Root")) != nullptr; });
      const Openings drawer =
          home ? openAndClose(*window, *home, "menuButton", "appDrawer", 200, true) : Openings{200, 200};
      std::printf("software_drawer_openings=%d software_drawer_openings_wrong=%d\n", drawer.openings,
                  drawer.wrong);
      std::fflush(stdout);
    }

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
    for (int visit = 0; !burstOnly && !softwareOnly && visit < 300; ++visit) {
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
    if (!burstOnly && !softwareOnly) {
      std::printf("visit_to_frame_ms=%.2f visit_to_frame_p99_ms=%.2f visits=%zu\n", percentile(samples, 0.5),
                  percentile(samples, 0.99), samples.size());
      std::fflush(stdout);
    }

    // Each visit's keys at once; a new match before a thrower comes near a finish (no questions).
    int wrong = 0;
    const int kBursts = softwareOnly ? 0 : 300;
    for (int visit = 0; visit < kBursts; ++visit) {
      if (remainingOfCurrent(controller->state().game) < 400) {
        const std::string old = controller->state().game->uid;
        face->rematch();
        qv::testing::waitUntil([&] {
          const X01Game& game = controller->state().game;
          return game->uid != old && !face->locked() && remainingOfCurrent(game) == 501;
        });
      }
      const X01Game start = controller->state().game;
      const std::string thrower = start->currentParticipantId;
      const std::size_t visits = visitsOf(start, thrower);
      const BurstVisit& typed = kBurstVisits[visit % std::size(kBurstVisits)];
      for (const char* key = typed.keys; *key != 0; ++key) postKey(window, *key);
      const bool booked = qv::testing::waitUntil([&] {
        const X01Game& game = controller->state().game;
        return visitsOf(game, thrower) > visits && game->currentParticipantId != thrower && !face->locked();
      });
      if (!booked || lastVisitOf(controller->state().game, thrower) != typed.score) {
        ++wrong;
        std::fprintf(stderr, "burst visit %d (%s) recorded %lld\n", visit, typed.keys,
                     static_cast<long long>(booked ? lastVisitOf(controller->state().game, thrower) : -1));
      }
    }
    if (!softwareOnly) {
      std::printf("burst_visits=%d burst_visits_wrong=%d\n", kBursts, wrong);
      std::fflush(stdout);
    }

    // Chains of visits, both players' keys at once; a match of 1001 leaves a chain far from a finish.
    const int kChains = softwareOnly ? 0 : 40;
    constexpr int kChainVisits = 6;
    controller->add(X01SettingsChanged{X01GameSettings(X01GameSettings::Args{.legs = 1, .points = 1001})});
    controller->add(X01MatchStartRequested{});
    int chainWrong = 0;
    for (int chain = 0; chain < kChains; ++chain) {
      const auto farFromFinish = [&] {
        const X01Game& game = controller->state().game;
        for (const auto& [uid, participant] : game->participants) {
          if (remainingScoreOf(participant) < 3 * 180 + 171) return false;
        }
        return game->settings->points == 1001 && !face->locked();
      };
      if (!qv::testing::waitUntil([&] { return !face->locked(); }) || !farFromFinish()) {
        const std::string old = controller->state().game->uid;
        face->rematch();
        qv::testing::waitUntil([&] { return controller->state().game->uid != old && farFromFinish(); });
      }
      const X01Game start = controller->state().game;
      std::vector<std::string> order;
      for (const auto& [uid, participant] : start->participants) order.push_back(uid);
      const std::size_t first = start->currentParticipantId == order[0] ? 0 : 1;
      std::map<std::string, std::vector<std::int64_t>> expected;
      for (const std::string& uid : order) expected[uid] = logOf(start, uid);
      for (int visit = 0; visit < kChainVisits; ++visit) {
        const BurstVisit& typed = kBurstVisits[(chain * kChainVisits + visit) % std::size(kBurstVisits)];
        expected[order[(first + visit) % 2]].push_back(typed.score);
        for (const char* key = typed.keys; *key != 0; ++key) postKey(window, *key);
      }
      const auto booked = [&] {
        std::size_t total = 0;
        for (const std::string& uid : order) total += visitsOf(controller->state().game, uid);
        return total;
      };
      std::size_t startVisits = 0;
      for (const std::string& uid : order) startVisits += visitsOf(start, uid);
      qv::testing::waitUntil([&] { return booked() >= startVisits + kChainVisits && !face->locked(); });
      qv::testing::processEventsFor(20);
      for (const std::string& uid : order) {
        const std::vector<std::int64_t> got = logOf(controller->state().game, uid);
        const std::vector<std::int64_t>& want = expected[uid];
        for (std::size_t at = logOf(start, uid).size(); at < std::max(got.size(), want.size()); ++at) {
          if (at < got.size() && at < want.size() && got[at] == want[at]) continue;
          ++chainWrong;
          std::fprintf(stderr, "chain %d: visit %zu of %s booked %lld, typed %lld\n", chain, at, uid.c_str(),
                       static_cast<long long>(at < got.size() ? got[at] : -1),
                       static_cast<long long>(at < want.size() ? want[at] : -1));
        }
      }
    }
    if (!softwareOnly) {
      std::printf("burst_chain_visits=%d burst_chain_wrong=%d\n", kChains * kChainVisits, chainWrong);
      std::fflush(stdout);
    }

    if (!burstOnly && !softwareOnly) {
      const auto [visits, wrongAfterDialogs] = keysAfterDialogs(*window, router, *page, *controller, *face);
      std::printf("keys_after_dialogs_visits=%d keys_after_dialogs_wrong=%d\n", visits, wrongAfterDialogs);
      std::fflush(stdout);
    }
    if (!burstOnly) {
      const Openings sheets = sheetOpenings(*window, router, *page, 50);
      std::printf("software_sheet_openings=%d software_sheet_openings_wrong=%d\n", sheets.openings,
                  sheets.wrong);
    }
    status = 0;
    controller->close();
    serviceLocator().get<CricketGameController>()->close();
    serviceLocator().get<AtcGameController>()->close();
  }
  appShutdown();
  return status;
}
