/*
 * Checks the table rows built from a participant's whole statistics, for X01 at a chosen start
 * score and for Cricket and Atc. X01 cases are written as short Game values, which record turns
 * into statistics records and player files under consecutive days; buildX01StatsRow folds them,
 * and number reads one cell back. The cases keep apart three outcomes that are easily confused: a
 * zero, a cell that is present but empty, and a column that is not there.
 */
#include "statistics/agg_stats_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// One game's record with the figures the row reads; a figure left out stays empty.
struct Game {
  std::optional<double> visitAvg;
  std::optional<double> first9;
  // Fewest and most darts per leg, in that order.
  std::optional<std::pair<double, double>> legMinMax;
  std::int64_t won = 0;
  std::int64_t hit = 0;
  std::int64_t attempts = 0;
};

X01Statistics record(const Game& g) {
  // Only the average varies between cases; the bounds are fixed fillers, since no column checked
  // here reads them.
  const MinAvgMax visits =
      g.visitAvg ? MinAvgMax({.min = 0.0, .avg = *g.visitAvg, .max = 180.0}) : MinAvgMax();
  // The leg columns are checked by their bounds alone, so the average of 20 is a filler too.
  const MinAvgMax legs = g.legMinMax
                             ? MinAvgMax({.min = g.legMinMax->first, .avg = 20.0, .max = g.legMinMax->second})
                             : MinAvgMax();
  return X01Statistics({.matchesWon = g.won,
                        .roundScore = visits,
                        .first9dartsAvg = g.first9 ? Arg<double>(*g.first9) : Arg<double>(unset),
                        .dartsPerLeg = legs,
                        .hitAttempts = HitAttempts({.hit = g.hit, .attempts = g.attempts})});
}

// Games by day (1, 2, ... of December 2026) under start score 501.
X01PlayerAggregatedStatistics player(const std::vector<std::vector<Game>>& days, std::int64_t score = 501) {
  OrderedMap<DateTime, std::vector<X01Statistics>> byDay;
  int dayOfMonth = 1;
  for (const auto& games : days) {
    std::vector<X01Statistics> records;
    for (const auto& g : games) records.push_back(record(g));
    // An inner list without games still takes up its date and is stored as an empty day, which the
    // row has to skip.
    byDay.set(DateTime::local(2026, 12, dayOfMonth++), std::move(records));
  }
  // The same score is set as the game points and as the map key, so the records are found only
  // when the row is asked for that score.
  return X01PlayerAggregatedStatistics({.gamePoints = score,
                                        .name = "Anna",
                                        .uid = "uid-anna",
                                        .aggregatedStatistics = {{score, std::move(byDay)}}});
}

// Counts are widened to double so that one table of cases can cover both kinds of cell. An empty
// cell gives nullopt; a missing column does too, but also records a failure, so a mistyped name
// cannot pass as an expected empty value. A text cell would make the last std::get throw.
std::optional<double> number(const AggStatsRow& row, const char* column) {
  const AggStatsCellValue* cell = row.find(column);
  if (cell == nullptr) ADD_FAILURE() << "no cell " << column;
  if (cell == nullptr || std::holds_alternative<std::monostate>(*cell)) return std::nullopt;
  if (const auto* count = std::get_if<std::int64_t>(cell)) return static_cast<double>(*count);
  return std::get<double>(*cell);
}

TEST(AggStatsRow, X01RowHoldsTheCellsInColumnOrder) {
  const AggStatsRow row = buildX01StatsRow(
      player({{{.visitAvg = 45.2, .won = 1}, {.visitAvg = 50.0}}, {{.visitAvg = 60.0}}}), 501);
  std::vector<std::string> columns;
  for (const auto& cell : row.cells) columns.push_back(cell.column);
  EXPECT_EQ(columns,
            (std::vector<std::string>{"id", "name", "gamesPlayed", "average", "first9dartsAvg",
                                      "checkoutPercentage", "bestLeg", "worstLeg", "wins", "losses"}));
  EXPECT_EQ(std::get<std::string>(*row.find("id")), "uid-anna");
  EXPECT_EQ(std::get<std::string>(*row.find("name")), "Anna");
  // Day means 47.6 and 60.0, averaged: every day weighs the same, not every game (51.7).
  EXPECT_EQ(number(row, "average"), 53.8);
  EXPECT_EQ(number(row, "gamesPlayed"), 3.0);
  EXPECT_EQ(number(row, "wins"), 1.0);
  // Losses are the games not won: 3 - 1 = 2.
  EXPECT_EQ(number(row, "losses"), 2.0);
}

TEST(AggStatsRow, X01RowOnMissingValues) {
  struct Case {
    const char* name;
    std::vector<std::vector<Game>> days;
    const char* column;
    std::optional<double> expected;
  };
  // The exact mean of 1.0 and 1.66 is 1.33, which rounded once would be 1.3; the expected 1.4 fits
  // rounding on the way, 1.66 to 1.7 and then 1.35 to 1.4. First nine averages the days too: 60
  // and (40 + 50) / 2 = 45 give 52.5, and the day without a value drops out. Checkout instead
  // pools hits and attempts over the games, so 1 of 1 and 0 of 3 give 25, not the mean of two
  // percentages.
  const std::vector<Case> cases = {
      {"no games: no average", {}, "average", std::nullopt},
      {"no games: no first nine", {}, "first9dartsAvg", std::nullopt},
      {"no games: checkout 0", {}, "checkoutPercentage", 0.0},
      {"no games: no best leg", {}, "bestLeg", std::nullopt},
      {"no games: no worst leg", {}, "worstLeg", std::nullopt},
      {"no games: no losses", {}, "losses", 0.0},
      {"a game without visits leaves its day's divisor", {{{.visitAvg = 60.0}, {}}}, "average", 60.0},
      {"a day of games without visits gives no entry", {{{.visitAvg = 60.0}}, {{}, {}}}, "average", 60.0},
      {"two of ten games with visits: their mean, not a tenth of their sum",
       {{{.visitAvg = 11.0}, {.visitAvg = 12.0}, {}, {}, {}, {}, {}, {}, {}, {}}},
       "average",
       11.5},
      {"games without a figure still count as played", {{{.visitAvg = 60.0}, {}, {}}}, "gamesPlayed", 3.0},
      {"and in the checkout percentage",
       {{{.visitAvg = 60.0, .hit = 1, .attempts = 1}, {.attempts = 3}}},
       "checkoutPercentage",
       25.0},
      {"no visits at all", {{{}, {}}}, "average", std::nullopt},
      {"rounded at every merge, not the exact mean",
       {{{.visitAvg = 1.0}, {.visitAvg = 1.66}}},
       "average",
       1.4},
      {"an empty day is skipped", {{{.visitAvg = 60.0}}, {}}, "average", 60.0},
      {"first nine: missing values left out of the day and the days",
       {{{.first9 = 60.0}, {}}, {{}}, {{.first9 = 40.0}, {.first9 = 50.0}}},
       "first9dartsAvg",
       52.5},
      {"first nine is not rounded", {{{.first9 = 10.0}}, {{.first9 = 10.05}}}, "first9dartsAvg", 10.025},
      {"no attempts: 0 whatever the hits", {{{.hit = 2}}}, "checkoutPercentage", 0.0},
      {"hits above attempts pass 100", {{{.hit = 5, .attempts = 4}}}, "checkoutPercentage", 125.0},
      {"checkout not rounded", {{{.hit = 1, .attempts = 3}}}, "checkoutPercentage", 100.0 / 3.0},
      {"best leg from one game",
       {{{.legMinMax = {{15.0, 30.0}}}, {.legMinMax = {{12.0, 24.0}}}}},
       "bestLeg",
       12.0},
      {"worst leg from another",
       {{{.legMinMax = {{15.0, 30.0}}}, {.legMinMax = {{12.0, 24.0}}}}},
       "worstLeg",
       30.0},
      {"worst leg rounded to one decimal", {{{.legMinMax = {{15.0, 30.25}}}}}, "worstLeg", 30.3},
      {"no won leg: no best leg", {{{.visitAvg = 50.0}}}, "bestLeg", std::nullopt},
      {"every game not won is lost", {{{.won = 1}, {}, {}}}, "losses", 2.0},
  };
  for (const auto& c : cases) {
    const AggStatsRow row = buildX01StatsRow(player(c.days), 501);
    const std::optional<double> value = number(row, c.column);
    // The tolerance is for values such as 100 / 3 and applies only when both sides hold a number.
    // Otherwise the optionals are compared directly, which passes when both are empty and fails
    // when just one is.
    if (c.expected && value) {
      EXPECT_NEAR(*value, *c.expected, 1e-9) << c.name;
    } else {
      EXPECT_EQ(value, c.expected) << c.name;
    }
  }
}

TEST(AggStatsRow, X01RowCountsOnlyTheChosenStartScore) {
  // The only game is filed under 301, so at 501 the counts and the checkout percentage are zero
  // and the average is empty.
  const X01AggStatsValue value = player({{{.visitAvg = 60.0, .won = 1, .hit = 1, .attempts = 2}}}, 301);
  const AggStatsRow at501 = buildX01StatsRow(value, 501);
  EXPECT_EQ(number(at501, "gamesPlayed"), 0.0);
  EXPECT_EQ(number(at501, "wins"), 0.0);
  EXPECT_EQ(number(at501, "average"), std::nullopt);
  EXPECT_EQ(number(at501, "checkoutPercentage"), 0.0);
  const AggStatsRow at301 = buildX01StatsRow(value, 301);
  EXPECT_EQ(number(at301, "gamesPlayed"), 1.0);
  EXPECT_EQ(number(at301, "checkoutPercentage"), 50.0);
  // Without any value the row has no cells at all, unlike a player with no games at the chosen
  // score, whose row keeps its columns.
  EXPECT_TRUE(buildX01StatsRow(std::nullopt, 501).cells.empty());
}

TEST(AggStatsRow, CricketAndAtcRowsCountGamesWinsAndLosses) {
  const auto cricketGame = [](std::int64_t won) { return CricketStatistics({.matchesWon = won}); };
  const CricketTeamAggregatedStatistics team(
      {.name = "Team",
       .aggregatedStatistics = {{DateTime::local(2026, 12, 1), {cricketGame(1), cricketGame(0)}},
                                {DateTime::local(2026, 12, 2), {cricketGame(1)}}},
       .uid = "uid-team"});
  const AggStatsRow cricket = buildCricketStatsRow(team);
  // Two games on the first day and one on the second make three played, two won and one lost.
  // Comparing whole cells pins the column order and the stored type as well: a count held as a
  // double would not equal one held as std::int64_t.
  const AggStatsRow expected = {{{"id", std::string("uid-team")},
                                 {"name", std::string("Team")},
                                 {"gamesPlayed", std::int64_t{3}},
                                 {"wins", std::int64_t{2}},
                                 {"losses", std::int64_t{1}}}};
  EXPECT_EQ(cricket.cells, expected.cells);
  EXPECT_TRUE(buildCricketStatsRow(std::nullopt).cells.empty());

  AtcPlayerStats atc;
  atc.uid = "uid-atc";
  atc.name = "Bob";
  atc.aggregatedStatistics.set(DateTime::local(2026, 12, 1),
                               {AtcStatistics({.matchesWon = 0}), AtcStatistics({.matchesWon = 0})});
  const AggStatsRow row = buildAtcStatsRow(atc);
  EXPECT_EQ(std::get<std::int64_t>(*row.find("gamesPlayed")), 2);
  EXPECT_EQ(std::get<std::int64_t>(*row.find("wins")), 0);
  EXPECT_EQ(std::get<std::int64_t>(*row.find("losses")), 2);
  // Atc has no average column, so find returns a null pointer here, whereas X01 without games
  // keeps the column with an empty cell.
  EXPECT_EQ(row.find("average"), nullptr);
}

}  // namespace
}  // namespace qv
