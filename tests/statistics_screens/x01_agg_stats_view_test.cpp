/*
 * Checks the view that turns X01 statistics stored by day into chart cards and panels, and the
 * list model that serves those cards. The fixture gives the view two participants, one of them
 * without a single day. Averages are formed per day first and then over the days, while counts are
 * summed over the range. The model is attached to the view by pointer and follows both new inputs
 * of the view and its own choice of minimum, average or maximum.
 */
#include "screens/statistics/x01_agg_stats_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "tests/support/december_days.h"
#include "tests/support/qt_test_app.h"

namespace qv {
namespace {

using testing::dec;

// The 501 stands both in gamePoints and as the key of the statistics, and matches the 501 passed
// to setInputs. The name doubles as uid, so it has to differ between participants.
X01AggStatsValue x01Player(const std::string& name, OrderedMap<DateTime, std::vector<X01Statistics>> days) {
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = name, .uid = name, .aggregatedStatistics = {{501, std::move(days)}}});
}

// The minimum lies 10 below the average and the maximum 10 above, so game(80, 3) carries 70, 80
// and 90 and a chart shows which component it used. The legs also serve as hits out of 4 attempts,
// and each game adds 2 to the 60-99 band.
X01Statistics game(double roundAverage, std::int64_t legs) {
  return X01Statistics(
      {.legsWon = legs,
       .roundScore = MinAvgMax({.min = roundAverage - 10, .avg = roundAverage, .max = roundAverage + 10}),
       .hitAttempts = HitAttempts({.hit = legs, .attempts = 4}),
       .scoreIntervals = ScoreIntervals({.s60_99 = 2})});
}

// Finds a card by its field, independent of position; an unknown field gives an empty map, whose
// lines then read as an empty list.
QVariantMap card(const QVariantList& cards, const QString& field) {
  for (const QVariant& c : cards) {
    if (c.toMap()["field"] == field) return c.toMap();
  }
  return {};
}

class X01AggStatsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureQtApplication();
    // Anna has two games on the first day and one on the second; Ben has none and must still get
    // his place in charts and panels. The range runs on to dec(7), and the days without games add
    // no points.
    view_.setInputs({x01Player("Anna", {{dec(1), {game(60, 1), game(40, 0)}}, {dec(2), {game(80, 3)}}}),
                     x01Player("Ben", {})},
                    501, {dec(1), dec(7)});
  }
  X01AggStatsView view_;
};

TEST_F(X01AggStatsViewTest, ThirteenCardsWithOneSeriesPerParticipant) {
  const QVariantList cards = view_.chartCards(int(MinAvgMaxType::avg));
  QStringList keys;
  for (const QVariant& c : cards) keys << c.toMap()["key"].toString();
  // The number in front of each key is the card's position, so this pins the order as well as the
  // set of cards.
  EXPECT_EQ(keys,
            (QStringList{"0-gamesPlayed", "1-first9dartsAvg", "2-roundScore", "3-dartsPerLeg",
                         "4-scoreIntervals", "5-checkout", "6-hitAttempts", "7-checkoutIntervals",
                         "8-legsWon", "9-setsWon", "10-matchesWon", "11-breakOfThrow", "12-holdOfThrow"}));

  // Round score per day: the day's games averaged; Ben has a line without points.
  const QVariantList rounds = card(cards, "roundScore")["lines"].toList();
  ASSERT_EQ(rounds.size(), 2);
  const QVariantList annaPoints = rounds[0].toMap()["points"].toList();
  ASSERT_EQ(annaPoints.size(), 2);
  // The two games of the first day give (60 + 40) / 2 = 50.
  EXPECT_EQ(annaPoints[0].toMap()["y"].toDouble(), 50.0);
  // The day is placed on the axis by its milliseconds since the epoch, which a double holds
  // exactly at this size.
  EXPECT_EQ(annaPoints[0].toMap()["x"].toDouble(), double(dec(1).millisecondsSinceEpoch()));
  EXPECT_TRUE(rounds[1].toMap()["points"].toList().isEmpty());
  EXPECT_TRUE(card(cards, "roundScore")["minAvgMax"].toBool());
  // Index 1 is the second day, whose only game has a maximum of 80 + 10 = 90; under avg the same
  // point is 80.
  EXPECT_EQ(card(view_.chartCards(int(MinAvgMaxType::max)), "roundScore")["lines"]
                .toList()[0]
                .toMap()["points"]
                .toList()[1]
                .toMap()["y"]
                .toDouble(),
            90.0);

  // Hit attempts: a hits line and a dashed attempts line per participant.
  const QVariantList hits = card(cards, "hitAttempts")["lines"].toList();
  // Two participants with two lines each, so Ben keeps his pair without games. Anna's pair comes
  // first, at 0 and 1.
  ASSERT_EQ(hits.size(), 4);
  EXPECT_EQ(hits[0].toMap()["name"], "Anna-hits");
  EXPECT_TRUE(hits[1].toMap()["dashed"].toBool());

  // Bands: columns over the band labels, summed over the range; none for Ben, who has no games.
  const QVariantMap bands = card(cards, "scoreIntervals");
  EXPECT_TRUE(bands["bands"].toBool());
  EXPECT_EQ(bands["categories"].toStringList(),
            (QStringList{"0", "1-29", "30-59", "60-99", "100-139", "140-179", "180"}));
  const QVariantList columns = bands["columns"].toList();
  ASSERT_FALSE(columns.isEmpty());
  // Index 3 is the 60-99 band: three games with 2 each make 6.
  EXPECT_EQ(columns[0].toMap()["counts"].toList()[3].toDouble(), 6.0);
}

TEST_F(X01AggStatsViewTest, PanelsShowTheRangeFiguresOfTheGroup) {
  // The average of 65 expected below shows that the days weigh equally; averaging the three games
  // directly would give (60 + 40 + 80) / 3 = 60.
  const QVariantMap anna = view_.panels(int(X01StatsGroup::score))[0].toMap();
  EXPECT_EQ(anna["title"], "Anna");
  EXPECT_EQ(anna["rows"].toList()[0].toMap()["labelKey"], "gamesPlayed");
  EXPECT_EQ(anna["rows"].toList()[0].toMap()["value"], "3");
  // Day means 50 and 80: the mean of the days.
  EXPECT_EQ(anna["minAvgMaxRows"].toList()[0].toMap()["avg"], "65");
  const QVariantMap ben = view_.panels(int(X01StatsGroup::wins))[1].toMap();
  // Without games a count reads 0, but a minimum, average or maximum has no value and is shown as
  // a dash.
  EXPECT_EQ(ben["rows"].toList()[0].toMap()["value"], "0");
  EXPECT_EQ(view_.panels(int(X01StatsGroup::score))[1].toMap()["minAvgMaxRows"].toList()[0].toMap()["min"],
            "-");
}

// The cards' model follows the view and the chosen component in place: the rows stay, their figures
// change.
TEST_F(X01AggStatsViewTest, TheCardsModelChangesTheFiguresOfItsRowsInPlace) {
  X01ChartCardsModel model;
  model.setView(&view_);
  ASSERT_EQ(model.count(), 13);
  // Reads the second point of the first line on the round score card, asking the model afresh on
  // each call so that a later change is seen.
  const auto firstRoundScore = [&] {
    const QVariantMap figures = model.index(2).data(X01ChartCardsModel::Figures).toMap();
    return figures["lines"].toList()[0].toMap()["points"].toList()[1].toMap()["y"].toDouble();
  };
  EXPECT_EQ(model.index(2).data(X01ChartCardsModel::Key).toString(), "2-roundScore");
  // The model starts with the average, before a component has been chosen.
  EXPECT_EQ(firstRoundScore(), 80.0);
  // The spies are attached after setView, so signals from attaching the view are not counted.
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.setMinAvgMaxType(int(MinAvgMaxType::max));
  EXPECT_EQ(firstRoundScore(), 90.0);
  view_.setInputs({x01Player("Anna", {{dec(2), {game(30, 1)}}})}, 501, {dec(1), dec(7)});
  EXPECT_EQ(model.count(), 13);
  // One change for the new component and one for the new inputs.
  EXPECT_EQ(changes.size(), 2);
  EXPECT_EQ(resets.size(), 0) << "open cards stay open";
  // Anna is now the only participant, so the card is down to one line while the number of rows is
  // the same.
  EXPECT_EQ(model.index(2).data(X01ChartCardsModel::Figures).toMap()["lines"].toList().size(), 1);
}

}  // namespace
}  // namespace qv
