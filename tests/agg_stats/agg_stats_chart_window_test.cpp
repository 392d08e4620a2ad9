#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QCategoryAxis>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QList>
#include <QLocale>
#include <QMetaObject>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QTest>
#include <QTime>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXYSeries>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/value/date_time.h"
#include "screens/statistics/agg_stats_route_args.h"
#include "statistics/date_range.h"
#include "tests/support/app_window_fixture.h"
#include "tests/support/scoped_system_locale.h"

namespace qv {
namespace {

using testing::itemsNamed;
using testing::waitUntil;

// The aggregated X01 charts of one player over this month, in the app's window, clicked as a user's
// mouse reaches them: every press and release goes to the window, through the page's flickable and
// the pointer handlers over the chart, never to the chart item itself.
class AggStatsChartWindowTest : public testing::AppWindowFixture {
 protected:
  // One game a day on the month's first day, its middle and today (fewer early in a month).
  static std::vector<DateTime> days() {
    const DateRange month = dateRangeBounds(DateRangeType::thisMonth);
    const DateTime::Fields today = month.end.toLocal().fields();
    std::vector<DateTime> out;
    for (const int day : {1, (today.day + 1) / 2, today.day}) {
      const DateTime at = DateTime::local(today.year, today.month, day);
      if (out.empty() || !(out.back() == at)) out.push_back(at);
    }
    return out;
  }
  static AggStatsRouteArgs anna() {
    OrderedMap<DateTime, std::vector<X01Statistics>> games;
    double value = 40;
    for (const DateTime& day : days()) {
      games.set(day,
                {X01Statistics({.legsWon = 1,
                                .date = day,
                                .roundScore = MinAvgMax({.min = value - 5, .avg = value, .max = value + 5}),
                                .first9dartsAvg = value + 2})});
      value += 10;
    }
    AggStatsRouteArgs args;
    args.participants = AggStatsValuesOf<X01Game>{
        X01PlayerAggregatedStatistics({.gamePoints = 501,
                                       .name = "Anna",
                                       .uid = "anna",
                                       .aggregatedStatistics = {{501, std::move(games)}}})};
    return args;
  }

  // Ada's one Around-the-clock game today, a hit rate of 100 % and no legs won.
  static AggStatsRouteArgs ada(const DateTime& today) {
    AtcPlayerStats player;
    player.name = "Ada";
    player.uid = "ada";
    player.color = Color(0xFF4CAF50);
    player.aggregatedStatistics.set(today, {AtcStatistics({.rounds = 7, .hitRate = 100.0})});
    AggStatsRouteArgs args;
    args.participants = AggStatsValuesOf<AtcGame>{player};
    return args;
  }

  // Opens or closes a card with a click on its header.
  void flipCard(const QString& card) {
    QQuickItem* header = itemsNamed(visible("chartCard-" + card), "cardHeader").value(0);
    ASSERT_NE(header, nullptr) << card.toStdString();
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint());
  }
  // The opened card's chart once its lines have come in.
  QQuickItem* openChart(const QString& card) {
    flipCard(card);
    QQuickItem* chart = nullptr;
    waitUntil([&] {
      chart = itemsNamed(visible("chartCard-" + card), "chartView").value(0);
      return chart != nullptr && chart->property("count").toInt() == 1 && chart->height() > 100;
    });
    testing::processEventsFor(1800);  // the card opening and the lines' entry animation
    return chart;
  }
  static QAbstractSeries* series(QQuickItem* chart) {
    QAbstractSeries* line = nullptr;
    EXPECT_TRUE(
        QMetaObject::invokeMethod(chart, "series", Q_RETURN_ARG(QAbstractSeries*, line), Q_ARG(int, 0)));
    return line;
  }
  // Where the window shows the point (x ms since the epoch, y) of the chart's line.
  static QPointF inWindow(QQuickItem* chart, double x, double y) {
    QPointF at;
    EXPECT_TRUE(QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, at),
                                          Q_ARG(QPointF, QPointF(x, y)),
                                          Q_ARG(QAbstractSeries*, series(chart))));
    return chart->mapToScene(at);
  }
  static QRectF plotInWindow(QQuickItem* chart) {
    return chart->mapRectToScene(chart->property("plotArea").toRectF());
  }
  static double axisMin(QQuickItem* chart) {
    QAbstractAxis* axis = nullptr;
    EXPECT_TRUE(QMetaObject::invokeMethod(chart, "axisX", Q_RETURN_ARG(QAbstractAxis*, axis),
                                          Q_ARG(QAbstractSeries*, series(chart))));
    return axis->property("min").toDouble();
  }
  static QCategoryAxis* dateAxis(QQuickItem* chart) {
    QAbstractAxis* axis = nullptr;
    EXPECT_TRUE(QMetaObject::invokeMethod(chart, "axisX", Q_RETURN_ARG(QAbstractAxis*, axis),
                                          Q_ARG(QAbstractSeries*, series(chart))));
    return qobject_cast<QCategoryAxis*>(axis);
  }
  // The midnights the date axis labels, in order, each label naming its day; they step by one
  // number of days from within a step of the plot's left edge to within a step of its right one.
  static std::vector<QDateTime> labelledAcrossThePlot(QCategoryAxis* axis) {
    std::vector<QDateTime> out;
    for (const QString& label : axis->categoriesLabels()) {
      const QDateTime at = QDateTime::fromMSecsSinceEpoch(qint64(axis->endValue(label)));
      EXPECT_EQ(at.time(), QTime(0, 0)) << label.toStdString();
      EXPECT_EQ(label, QLocale(QLocale::English).toString(at.date(), "d MMM")) << "in the app's English";
      out.push_back(at);
    }
    if (out.size() < 2) {
      ADD_FAILURE() << out.size() << " labels";
      return out;
    }
    const qint64 step = out[0].daysTo(out[1]);
    for (std::size_t i = 2; i < out.size(); ++i)
      EXPECT_EQ(out[i - 1].daysTo(out[i]), step)
          << out[i].toString("d MMM").toStdString() << " after a step of " << step;
    const double stepMs = double(step) * 86'400'000;
    EXPECT_LT(double(out.front().toMSecsSinceEpoch()) - axis->min(), stepMs) << "bare before the first label";
    EXPECT_LT(axis->max() - double(out.back().toMSecsSinceEpoch()), stepMs) << "bare after the last label";
    return out;
  }
  void ctrlWheel(QQuickItem* chart, int delta) {
    const QPointF at = plotInWindow(chart).center();
    QWheelEvent wheel(at, window_->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window_, &wheel);
  }
};

// A click on a point's marker, not only on the line's stroke through it: the newest point, whole
// at the plot's right edge, with a short press; a point well inside the plot after a Ctrl+wheel
// zoom-out, with a press held past a long press.
TEST_F(AggStatsChartWindowTest, AClickOnAPointsMarkerShowsThePoint) {
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(anna()), "aggStatsPage"));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("chartCard-1-first9dartsAvg") != nullptr; }));
  const std::vector<DateTime> played = days();
  const std::size_t newest = played.size() - 1;
  const std::size_t inside = played.size() > 1 ? newest - 1 : newest;

  struct Case {
    const char* what;
    QString card;
    std::size_t day;
    double value;
    QPointF offMiddle;
    bool zoomOut;
    int holdMs;
  };
  const Case cases[] = {
      {"the newest point, a short press above its middle",
       "1-first9dartsAvg",
       newest,
       42.0 + 10 * newest,
       {0, -3},
       false,
       0},
      {"a point inside the plot after a Ctrl+wheel zoom-out, a held press right of its middle",
       "2-roundScore",
       inside,
       40.0 + 10 * inside,
       {3, 0},
       true,
       1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QQuickItem* chart = openChart(c.card);
    ASSERT_NE(chart, nullptr);
    if (!c.zoomOut) screenshot("agg-stats-chart-month-axis.png");
    QObject* tip = chart->findChild<QObject*>("chartTip");
    ASSERT_NE(tip, nullptr);
    if (c.zoomOut) {
      const double before = axisMin(chart);
      ctrlWheel(chart, -120);
      ASSERT_TRUE(waitUntil([&] { return axisMin(chart) < before; })) << "Ctrl+wheel zooms out";
      testing::processEventsFor(1800);  // the lines move to the new range
    }
    const double x = double(played[c.day].millisecondsSinceEpoch());
    const QPointF middle = inWindow(chart, x, c.value);
    // Every marker (8 px across) lies whole inside the plot.
    EXPECT_TRUE(plotInWindow(chart).contains(QRectF(middle.x() - 4, middle.y() - 4, 8, 8)))
        << middle.x() << " in " << plotInWindow(chart).right();
    const QPoint at = (middle + c.offMiddle).toPoint();
    QTest::mouseMove(window_, at);
    testing::processEventsFor(50);
    QTest::mousePress(window_, Qt::LeftButton, {}, at);
    testing::processEventsFor(c.holdMs);
    QTest::mouseRelease(window_, Qt::LeftButton, {}, at);
    EXPECT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(),
              QStringLiteral("Anna: %1 · %2")
                  .arg(QDateTime::fromMSecsSinceEpoch(qint64(x)).toString("d MMM yyyy"))
                  .arg(c.value));
    screenshot(QStringLiteral("agg-stats-chart-tip-%1.png").arg(c.card));
    // Closed again, so that the next card opens at the top of the page.
    QMetaObject::invokeMethod(tip, "close");
    ASSERT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
    flipCard(c.card);
    ASSERT_TRUE(waitUntil([&] { return !visible("chartCard-" + c.card)->property("expanded").toBool(); }));
    testing::processEventsFor(300);
  }
}

// Two players' points of today one above the other, Ben's under the tooltip of Anna's. A tap on a point
// always shows it: on a point under a tooltip that shows, or still fades after a click outside closed
// it; and the first tap after a Ctrl+wheel zoom-out (the Ctrl key pressed and released as a keyboard
// does), on the point where it is drawn.
TEST_F(AggStatsChartWindowTest, ATapOnAPointAlwaysShowsIt) {
  const DateTime today = dateRangeBounds(DateRangeType::thisMonth).end;
  const auto player = [&](const char* name, double value) {
    OrderedMap<DateTime, std::vector<X01Statistics>> games;
    games.set(today, {X01Statistics({.legsWon = 1,
                                     .date = today,
                                     .roundScore = MinAvgMax({.min = value, .avg = value, .max = value})})});
    return X01PlayerAggregatedStatistics(
        {.gamePoints = 501, .name = name, .uid = name, .aggregatedStatistics = {{501, std::move(games)}}});
  };
  AggStatsRouteArgs args;
  args.participants = AggStatsValuesOf<X01Game>{player("Anna", 50), player("Ben", 55)};
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(args), "aggStatsPage"));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("chartCard-2-roundScore") != nullptr; }));
  const QString day = QDateTime::fromMSecsSinceEpoch(today.millisecondsSinceEpoch()).toString("d MMM yyyy");
  const double x = double(today.millisecondsSinceEpoch());

  enum class Before { tooltipShown, tooltipFading, zoomedOut };
  const struct {
    const char* what;
    Before before;
  } cases[] = {
      {"a point under the tooltip shown", Before::tooltipShown},
      {"a point under the tooltip fading 0.4 s after a click outside", Before::tooltipFading},
      {"the first tap after a Ctrl+wheel zoom-out", Before::zoomedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QQuickItem* chart = nullptr;
    flipCard("2-roundScore");
    ASSERT_TRUE(waitUntil([&] {
      chart = itemsNamed(visible("chartCard-2-roundScore"), "chartView").value(0);
      return chart != nullptr && chart->property("count").toInt() == 2 && chart->height() > 100;
    }));
    testing::processEventsFor(1800);  // the card opening and the lines' entry animation
    QObject* tip = chart->findChild<QObject*>("chartTip");
    ASSERT_NE(tip, nullptr);
    const auto pointOf = [&](int series, double value) {
      QAbstractSeries* line = nullptr;
      QPointF at;
      QMetaObject::invokeMethod(chart, "series", Q_RETURN_ARG(QAbstractSeries*, line), Q_ARG(int, series));
      QMetaObject::invokeMethod(chart, "mapToPosition", Q_RETURN_ARG(QPointF, at),
                                Q_ARG(QPointF, QPointF(x, value)), Q_ARG(QAbstractSeries*, line));
      return chart->mapToScene(at).toPoint();
    };
    const auto tap = [&](QPoint at) {
      QTest::mouseMove(window_, at);
      testing::processEventsFor(30);
      QTest::mouseClick(window_, Qt::LeftButton, {}, at);
    };
    tap(pointOf(0, 50));
    ASSERT_TRUE(waitUntil([&] { return tip->property("opacity").toDouble() > 0.99; }));
    ASSERT_EQ(tip->property("text").toString(), "Anna: " + day + " · 50");
    auto* tipItem = tip->property("contentItem").value<QQuickItem*>()->parentItem();
    ASSERT_TRUE(tipItem->mapRectToScene(tipItem->boundingRect()).contains(pointOf(1, 55)))
        << "Ben's point lies under Anna's tooltip";

    if (c.before == Before::tooltipFading) {
      tap(plotInWindow(chart).topLeft().toPoint() - QPoint(0, 40));
      ASSERT_TRUE(waitUntil([&] { return tip->property("opacity").toDouble() < 0.99; })) << "closing";
      testing::processEventsFor(400);
    } else if (c.before == Before::zoomedOut) {
      // Nothing over the points but what the chart draws.
      QMetaObject::invokeMethod(tip, "close");
      ASSERT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
      const double before = axisMin(chart);
      QTest::keyPress(window_, Qt::Key_Control);
      ctrlWheel(chart, -120);
      QTest::keyRelease(window_, Qt::Key_Control, Qt::ControlModifier);
      ASSERT_LT(axisMin(chart), before);
      testing::processEventsFor(150);
      // What the window shows there now is Ben's marker, not the line still gliding to it.
      QAbstractSeries* line = nullptr;
      QMetaObject::invokeMethod(chart, "series", Q_RETURN_ARG(QAbstractSeries*, line), Q_ARG(int, 1));
      const QColor expected = line->property("color").value<QColor>();
      const QColor drawn = window_->grabWindow().pixelColor(pointOf(1, 55));
      EXPECT_LT(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green()) +
                    std::abs(drawn.blue() - expected.blue()),
                60)
          << drawn.name().toStdString() << " drawn where the tap finds " << expected.name().toStdString();
    }
    tap(pointOf(1, 55));
    testing::processEventsFor(700);  // past any closing fade
    EXPECT_EQ(tip->property("text").toString(), "Ben: " + day + " · 55");
    EXPECT_TRUE(tip->property("visible").toBool() && tip->property("opacity").toDouble() > 0.99);
    screenshot(QStringLiteral("agg-stats-chart-tap-%1.png").arg(int(c.before)));

    QMetaObject::invokeMethod(tip, "close");
    ASSERT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
    flipCard("2-roundScore");
    ASSERT_TRUE(waitUntil([&] { return !visible("chartCard-2-roundScore")->property("expanded").toBool(); }));
    testing::processEventsFor(300);
  }
}

// A custom range of 1-16 Dec with a game on 3 Dec: its axis labels days stepping evenly across the whole
// plot, 3 Dec among them. Three Ctrl+wheel notches out, sent as the window receives them, its labels
// still run across the whole plot, past the range's ends.
TEST_F(AggStatsChartWindowTest, TheDateAxisIsLabelledEvenlyAcrossTheWholePlot) {
  OrderedMap<DateTime, std::vector<X01Statistics>> games;
  double value = 40;
  for (const int day : {3, 9, 14}) {
    const DateTime at = DateTime::local(2026, 12, day);
    games.set(at,
              {X01Statistics({.legsWon = 1,
                              .date = at,
                              .roundScore = MinAvgMax({.min = value - 5, .avg = value, .max = value + 5})})});
    value += 10;
  }
  AggStatsRouteArgs args;
  args.participants = AggStatsValuesOf<X01Game>{X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = "Anna", .uid = "anna", .aggregatedStatistics = {{501, std::move(games)}}})};
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(args), "aggStatsPage"));
  QObject* face = page_->property("face").value<QObject*>();
  ASSERT_NE(face, nullptr);
  QMetaObject::invokeMethod(face, "setCustomRange", Q_ARG(QDate, QDate(2026, 12, 1)),
                            Q_ARG(QDate, QDate(2026, 12, 16)));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("chartCard-2-roundScore") != nullptr; }));
  QQuickItem* chart = openChart("2-roundScore");
  ASSERT_NE(chart, nullptr);
  QCategoryAxis* axis = dateAxis(chart);
  ASSERT_NE(axis, nullptr);
  {
    SCOPED_TRACE("1-16 Dec");
    const std::vector<QDateTime> labels = labelledAcrossThePlot(axis);
    EXPECT_NE(std::ranges::find(labels, QDateTime(QDate(2026, 12, 3), QTime(0, 0))), labels.end())
        << "the game's day is labelled";
  }
  screenshot("agg-stats-chart-custom-range.png");

  QTest::keyPress(window_, Qt::Key_Control);
  for (int notch = 0; notch < 3; ++notch) {
    const double before = axis->min();
    ctrlWheel(chart, -120);
    ASSERT_TRUE(waitUntil([&] { return axis->min() < before; })) << "notch " << notch;
  }
  QTest::keyRelease(window_, Qt::Key_Control, Qt::ControlModifier);
  testing::processEventsFor(300);
  {
    SCOPED_TRACE("zoomed out three notches");
    const std::vector<QDateTime> labels = labelledAcrossThePlot(axis);
    ASSERT_FALSE(labels.empty());
    EXPECT_LT(labels.front().date(), QDate(2026, 12, 1)) << labels.front().toString("d MMM").toStdString();
    EXPECT_GT(labels.back().date(), QDate(2026, 12, 16)) << labels.back().toString("d MMM").toStdString();
  }
  screenshot("agg-stats-chart-zoomed-out.png");
}

// The days of a custom range of 1-16 Dec with Ben's games on 3, 9 and 14 Dec, the system in English and
// the app in German, then switched to Japanese and to Arabic with the chart open: the date axis labels each
// day, and a tap on the point of 3 Dec writes it, in the app's words and form, as the games list of the same
// window writes its dates, and in the Latin digits of the value beside it.
TEST_F(AggStatsChartWindowTest, TheChartsDatesReadInTheAppsLanguage) {
  const testing::ScopedSystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
  OrderedMap<DateTime, std::vector<X01Statistics>> games;
  for (const auto& [day, value] : {std::pair{3, 40.0}, {9, 50.0}, {14, 60.0}}) {
    const DateTime at = DateTime::local(2026, 12, day);
    games.set(at, {X01Statistics({.legsWon = 1,
                                  .date = at,
                                  .roundScore = MinAvgMax({.min = value, .avg = value, .max = value})})});
  }
  AggStatsRouteArgs args;
  args.participants = AggStatsValuesOf<X01Game>{X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = "Ben", .uid = "ben", .aggregatedStatistics = {{501, std::move(games)}}})};
  const struct {
    const char* language;
    std::function<QString(int)> december;  // a December day as the axis labels it
    QString tip;
  } cases[] = {
      {"de", [](int day) { return QStringLiteral("%1. Dez.").arg(day); }, "Ben: 3. Dez. 2026 · 40"},
      {"ja", [](int day) { return QStringLiteral("12月%1日").arg(day); }, "Ben: 2026年12月3日 · 40"},
      {"ar", [](int day) { return QStringLiteral("%1 ديسمبر").arg(day); },
       QString(QChar(0x200F)) + QChar(0x2068) + QStringLiteral("Ben") + QChar(0x2069) +
           QStringLiteral(": 3 ديسمبر 2026 · 40")},
  };
  // The page opens in German; Japanese and Arabic come while the chart is open.
  QQuickItem* chart = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    if (chart == nullptr) {
      ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(args), "aggStatsPage"));
      QObject* face = page_->property("face").value<QObject*>();
      ASSERT_NE(face, nullptr);
      QMetaObject::invokeMethod(face, "setCustomRange", Q_ARG(QDate, QDate(2026, 12, 1)),
                                Q_ARG(QDate, QDate(2026, 12, 16)));
      click("viewSwitch");
      ASSERT_TRUE(waitUntil([&] { return visible("chartCard-2-roundScore") != nullptr; }));
      chart = openChart("2-roundScore");
      ASSERT_NE(chart, nullptr);
    }
    QCategoryAxis* axis = dateAxis(chart);
    ASSERT_NE(axis, nullptr);
    const auto labelled = [&] {
      return axis->categoriesLabels().size() >= 2 &&
             std::ranges::all_of(axis->categoriesLabels(), [&](auto& label) {
               const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(axis->endValue(label))).date();
               return day.month() == 12 && label == c.december(day.day());
             });
    };
    waitUntil(labelled);
    ASSERT_GE(axis->categoriesLabels().size(), 2);
    for (const QString& label : axis->categoriesLabels()) {
      const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(axis->endValue(label))).date();
      ASSERT_EQ(day.month(), 12) << label.toStdString();
      EXPECT_EQ(label, c.december(day.day()));
    }

    const QPoint at =
        inWindow(chart, double(DateTime::local(2026, 12, 3).millisecondsSinceEpoch()), 40).toPoint();
    QTest::mouseMove(window_, at);
    testing::processEventsFor(30);
    QTest::mouseClick(window_, Qt::LeftButton, {}, at);
    QObject* tip = chart->findChild<QObject*>("chartTip");
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tip->property("opacity").toDouble() > 0.99; }));
    EXPECT_EQ(tip->property("text").toString(), c.tip);
    screenshot(QStringLiteral("agg-stats-chart-%1.png").arg(QString::fromLatin1(c.language)), 300);
    QMetaObject::invokeMethod(tip, "close");
    ASSERT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
  }
}

// The custom range's picker over 1-16 Dec 2026, the system in English and the app in German, then in
// Japanese, Spanish and Arabic: its header's dates, its month title and its weekday names are the app's
// language's (the title and the names capitalised where the language writes a word standing alone so),
// its weeks still start on Sunday and its buttons still read OK and CANCEL. The weekday names share one
// size, whole, and the OK button's focus ring stays inside the picker.
TEST_F(AggStatsChartWindowTest, ThePickerReadsInTheAppsLanguage) {
  const testing::ScopedSystemLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
  const struct {
    const char* language;
    QString start, end, month;
    QStringList weekdays;
  } cases[] = {
      {"de", "1. Dez. 2026", "16. Dez. 2026", "Dezember 2026", {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
      {"ja", "2026年12月1日", "2026年12月16日", "2026年12月", {"日", "月", "火", "水", "木", "金", "土"}},
      {"es",
       "1 dic 2026",
       "16 dic 2026",
       "Diciembre de 2026",
       {"Dom", "Lun", "Mar", "Mié", "Jue", "Vie", "Sáb"}},
      // Mirrored: Sunday on the right.
      {"ar",
       "1 ديسمبر 2026",
       "16 ديسمبر 2026",
       "ديسمبر 2026",
       {"السبت", "الجمعة", "الخميس", "الأربعاء", "الثلاثاء", "الاثنين", "الأحد"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    restoreSetting("languageCode", "setLanguage", QString::fromLatin1(c.language));
    ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(anna()), "aggStatsPage"));
    QObject* face = page_->property("face").value<QObject*>();
    ASSERT_NE(face, nullptr);
    QMetaObject::invokeMethod(face, "setCustomRange", Q_ARG(QDate, QDate(2026, 12, 1)),
                              Q_ARG(QDate, QDate(2026, 12, 16)));
    QQuickItem* bar = visible("dateRangeBar");
    ASSERT_NE(bar, nullptr);
    QMetaObject::invokeMethod(bar, "activated", Q_ARG(int, 6));
    QQuickItem* picker = waitShown("dateRangePicker");
    ASSERT_NE(picker, nullptr);
    const auto text = [&](const QString& name) {
      return itemsNamed(picker, name).value(0)
                 ? itemsNamed(picker, name).value(0)->property("text").toString()
                 : QStringLiteral("(none)");
    };
    EXPECT_EQ(text("pickerStart"), c.start);
    EXPECT_EQ(text("pickerEnd"), c.end);
    EXPECT_EQ(text("monthTitle"), c.month);
    EXPECT_EQ(text("pickerOk"), "OK");
    EXPECT_EQ(text("pickerCancel"), "CANCEL");
    // The names as the row lays them out, from left to right.
    QList<QQuickItem*> names = itemsNamed(picker, "weekdayName");
    std::ranges::sort(names, {}, [](QQuickItem* name) { return name->mapToScene(QPointF(0, 0)).x(); });
    QStringList weekdays;
    for (QQuickItem* name : names) weekdays << name->property("text").toString();
    EXPECT_EQ(weekdays, c.weekdays);
    std::set<int> sizes;
    for (QQuickItem* name : names) {
      sizes.insert(name->property("fontInfo").value<QJSValue>().property("pixelSize").toInt());
      EXPECT_FALSE(name->property("truncated").toBool()) << name->property("text").toString().toStdString();
    }
    EXPECT_EQ(sizes.size(), 1u) << "weekday names at " << sizes.size() << " sizes";
    // The OK button takes the keyboard's focus as the picker opens: its ring is drawn inside the picker.
    QQuickItem* ring = waitShown("focusRing");
    ASSERT_NE(ring, nullptr);
    const QRectF edge = picker->parentItem()->mapRectToScene(
        QRectF(0, 0, picker->parentItem()->width(), picker->parentItem()->height()));
    QRectF drawn;
    EXPECT_TRUE(waitUntil([&] {
      drawn = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
      return edge.contains(drawn);
    })) << "the ring from "
        << drawn.top() << " to " << drawn.bottom() << ", the picker from " << edge.top() << " to "
        << edge.bottom();
    if (std::string_view(c.language) == "de") screenshot("date-range-picker-de.png");
    if (std::string_view(c.language) == "ar") screenshot("date-range-picker-ar.png");
    pressShown("pickerCancel");
    ASSERT_TRUE(waitUntil([&] { return !picker->isVisible(); }));
  }
}

// In Arabic, with the games of the month's first day, its middle and today, every range's chart draws
// each label of its date axis, centred on its day, whole inside the chart: on 26 December this month's
// axis ends on the 27th's midnight at the plot's right edge, where "27 ديسمبر" lost its "7" past the
// chart's edge.
TEST_F(AggStatsChartWindowTest, InArabicEveryDateAxisLabelIsDrawnWhole) {
  restoreSetting("languageCode", "setLanguage", QStringLiteral("ar"));
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(anna()), "aggStatsPage"));
  QObject* face = page_->property("face").value<QObject*>();
  ASSERT_NE(face, nullptr);
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("chartCard-2-roundScore") != nullptr; }));
  QQuickItem* chart = openChart("2-roundScore");
  ASSERT_NE(chart, nullptr);
  for (const DateRangeType type :
       {DateRangeType::thisWeek, DateRangeType::thisMonth, DateRangeType::thisYear, DateRangeType::lastWeek,
        DateRangeType::lastMonth, DateRangeType::lastYear}) {
    SCOPED_TRACE(int(type));
    QMetaObject::invokeMethod(face, "chooseRange", Q_ARG(int, int(type)));
    ASSERT_TRUE(waitUntil([&] {
      chart = visible("chartCard-2-roundScore")
                  ? itemsNamed(visible("chartCard-2-roundScore"), "chartView").value(0)
                  : nullptr;
      return chart != nullptr && chart->height() > 100 &&
             face->property("dateRangeType").toInt() == int(type);
    }));
    testing::processEventsFor(1800);  // the lines' entry animation
    QCategoryAxis* dates = dateAxis(chart);
    ASSERT_NE(dates, nullptr);
    const QFontMetricsF metrics(dates->labelsFont());
    const QRectF plot = chart->property("plotArea").toRectF();
    ASSERT_GE(dates->categoriesLabels().size(), 1);
    for (const QString& label : dates->categoriesLabels()) {
      const double at = plot.left() + (dates->endValue(label) - dates->min()) /
                                          (dates->max() - dates->min()) * plot.width();
      const double half = metrics.horizontalAdvance(label) / 2;
      EXPECT_GE(at - half, 0) << label.toStdString();
      EXPECT_LE(at + half, chart->width())
          << label.toStdString() << " in a chart " << chart->width() << " wide";
    }
    if (type == DateRangeType::thisMonth) screenshot("agg-stats-chart-axis-ar.png");
  }
}

// In Arabic the page mirrors and each label takes its right side, the lines' start, as in English it
// takes the left: on the panels of the wins group "Legs" and "Sets" (English in every language), the
// translated labels beside them and the player's name; over the charts every card's title, and every
// section's title over Around the clock's.
TEST_F(AggStatsChartWindowTest, LabelsTakeTheSideOfTheirMirroredPage) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "ar" : "en");
    restoreSetting("languageCode", "setLanguage", QStringLiteral("%1").arg(mirrored ? "ar" : "en"));
    ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(anna()), "aggStatsPage"));
    ASSERT_TRUE(waitUntil([&] { return visible("groupChip2") != nullptr; }));
    click("groupChip2");
    // Each label of `name` the window shows whole, once every one of them is drawn.
    const auto drawnLabels = [&](const QString& name, QRectF within) {
      QList<QQuickItem*> labels;
      QImage drawn;
      waitUntil([&] {
        labels.clear();
        drawn = window_->grabWindow();
        for (QQuickItem* label : itemsNamed(page_, name)) {
          const QRectF at = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
          if (label->isVisible() && within.contains(at)) labels << label;
        }
        return !labels.isEmpty() && std::ranges::all_of(labels, [&](QQuickItem* label) {
          return testing::inkOffStartSide(drawn, label, mirrored) >= 0;
        });
      });
      const testing::StartSideReading reading = testing::readFromStartSide(drawn, labels, mirrored);
      EXPECT_TRUE(reading.off.isEmpty()) << reading.off.join("; ").toStdString();
      const QStringList& read = reading.texts;
      return read;
    };
    const QRectF window(QPointF(0, 0), window_->size());
    ASSERT_TRUE(waitUntil([&] {
      return std::ranges::any_of(itemsNamed(page_, "statLabel"),
                                 [](QQuickItem* label) { return label->property("text") == "Legs"; });
    }));
    const QStringList rows = drawnLabels("statLabel", window);
    EXPECT_TRUE(rows.contains("Legs") && rows.contains("Sets")) << rows.join(", ").toStdString();
    EXPECT_EQ(drawnLabels("panelTitle", window), QStringList{"Anna"});

    click("viewSwitch");
    ASSERT_TRUE(waitUntil([&] { return visible("x01Charts") != nullptr; }));
    QQuickItem* charts = visible("x01Charts");
    const QStringList titles =
        drawnLabels("cardTitle", charts->mapRectToScene(QRectF(0, 0, charts->width(), charts->height())));
    EXPECT_TRUE(titles.contains("Legs") && titles.contains("Sets")) << titles.join(", ").toStdString();
    if (mirrored) screenshot("agg-stats-list-ar.png");

    const DateTime today = dateRangeBounds(DateRangeType::thisMonth).end;
    ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(ada(today)), "aggStatsPage"));
    click("viewSwitch");
    ASSERT_TRUE(waitUntil([&] { return visible("sectionHeader:3-legsWon") != nullptr; }));
    const QStringList sections = drawnLabels("sectionTitle", window);
    EXPECT_TRUE(sections.contains("LEGS WON")) << sections.join(", ").toStdString();
  }
}

// Cricket's sections read as Around the clock's do; the hit rate's labels stop at 100 % and a tap on a
// point of 100 % shows it with its sign.
TEST_F(AggStatsChartWindowTest, CricketTitlesReadAsWordsAndTheHitRateIsAPercentage) {
  const DateTime today = dateRangeBounds(DateRangeType::thisMonth).end;
  AggStatsRouteArgs cricket;
  cricket.participants = AggStatsValuesOf<CricketGame>{CricketPlayerAggregatedStatistics(
      {.name = "Cora",
       .uid = "cora",
       .aggregatedStatistics = {{today, {CricketStatistics({.rounds = 12, .legsWon = 1, .date = today})}}}})};
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(cricket), "aggStatsPage"));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("chartSection:3-matchesWon") != nullptr; }));
  QStringList titles;
  for (const char* key : {"0-rounds", "1-legsWon", "2-setsWon", "3-matchesWon"})
    titles << visible(QStringLiteral("chartSection:") + key)->property("title").toString();
  EXPECT_EQ(titles, (QStringList{"ROUNDS", "LEGS WON", "SETS WON", "MATCHES WON"}));
  click("expandAllButton");
  ASSERT_TRUE(waitUntil([&] { return visible("chart:3-matchesWon") != nullptr; }));
  screenshot("agg-stats-cricket-chart-titles.png", 1800);

  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(ada(today)), "aggStatsPage"));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("sectionHeader:0-hitRate") != nullptr; }));
  click("sectionHeader:0-hitRate");
  QQuickItem* chart = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    chart = itemsNamed(visible("chart:0-hitRate"), "chartView").value(0);
    return chart != nullptr && chart->property("count").toInt() == 1 && chart->height() > 100;
  }));
  testing::processEventsFor(1800);  // the lines' entry animation
  QAbstractAxis* valueAxis = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(chart, "axisY", Q_RETURN_ARG(QAbstractAxis*, valueAxis),
                                        Q_ARG(QAbstractSeries*, series(chart))));
  // Labels every 20 % from 0, the last at 100 %: the axis' top runs on less than a step past it.
  EXPECT_EQ(valueAxis->property("tickType").toInt(), QValueAxis::TicksDynamic);
  EXPECT_EQ(valueAxis->property("tickAnchor").toDouble(), 0.0);
  EXPECT_EQ(valueAxis->property("tickInterval").toDouble(), 20.0);
  EXPECT_GE(valueAxis->property("max").toDouble(), 100.0);
  EXPECT_LT(valueAxis->property("max").toDouble(), 120.0);
  const QPoint at = inWindow(chart, double(today.millisecondsSinceEpoch()), 100.0).toPoint();
  QTest::mouseMove(window_, at);
  testing::processEventsFor(30);
  QTest::mouseClick(window_, Qt::LeftButton, {}, at);
  QObject* tip = chart->findChild<QObject*>("chartTip");
  ASSERT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
  EXPECT_EQ(tip->property("text").toString(),
            "Ada: " + QDateTime::fromMSecsSinceEpoch(today.millisecondsSinceEpoch()).toString("d MMM yyyy") +
                " · 100%");
  screenshot("agg-stats-atc-hit-rate.png", 300);
}

// Ada's points on the value axis' labelled ends, a hit rate of 100 % and no legs won, each drawn with its
// whole marker (8 px across): the window shows the line's colour 3 px above and below the middle, where
// the plot's edge cuts a marker whose point sits on it.
TEST_F(AggStatsChartWindowTest, AMarkerOnAValueAxisEndIsDrawnWhole) {
  const DateTime today = dateRangeBounds(DateRangeType::thisMonth).end;
  ASSERT_NO_FATAL_FAILURE(pushPage("AggStats", QVariant::fromValue(ada(today)), "aggStatsPage"));
  click("viewSwitch");
  ASSERT_TRUE(waitUntil([&] { return visible("sectionHeader:3-legsWon") != nullptr; }));

  const struct {
    const char* section;
    double value;
    const char* label;
  } cases[] = {{"0-hitRate", 100.0, "100 %"}, {"3-legsWon", 0.0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    click(QStringLiteral("sectionHeader:") + c.section);
    QQuickItem* chart = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      chart = itemsNamed(visible(QStringLiteral("chart:") + c.section), "chartView").value(0);
      return chart != nullptr && chart->property("count").toInt() == 1 && chart->height() > 100;
    }));
    testing::processEventsFor(1800);  // the section opening and the line's entry animation
    auto* line = qobject_cast<QXYSeries*>(series(chart));
    ASSERT_TRUE(line != nullptr && line->count() == 1);
    ASSERT_EQ(line->at(0).y(), c.value);
    const QPoint middle = inWindow(chart, line->at(0).x(), c.value).toPoint();
    const QImage drawn = window_->grabWindow();
    const QColor expected = line->color();
    for (const int dy : {-3, 0, 3}) {
      const QColor at = drawn.pixelColor(middle + QPoint(0, dy));
      EXPECT_LT(std::abs(at.red() - expected.red()) + std::abs(at.green() - expected.green()) +
                    std::abs(at.blue() - expected.blue()),
                60)
          << at.name().toStdString() << " drawn " << dy << " px below the middle of the point at " << c.label;
    }
    click(QStringLiteral("sectionHeader:") + c.section);
    ASSERT_TRUE(waitUntil([&] { return visible(QStringLiteral("chart:") + c.section) == nullptr; }));
  }
}

}  // namespace
}  // namespace qv
