// Builds the aggregated-statistics table rows of 100 participants and all thirteen X01 chart series of
// 8 participants, each with a year of daily games (one to three a day), and prints the median times:
// agg_rows_ms=<median> series_ms=<median>.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/repo/bench_timing.h"
#include "domain/value/random_source.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_row.h"

namespace {

using namespace qv;

// As long as nextInt(span) stays within 0 to span - 1, the result keeps min <= avg < max, because
// avg adds at most span - 1 to min while max adds at least span. With low 20, span 40 and draws of
// 10, 5 and 0 it gives 30, 35 and 70.
MinAvgMax figure(SeededRandom& random, int low, int span) {
  const double min = low + random.nextInt(span);
  return MinAvgMax({.min = min, .avg = min + random.nextInt(span), .max = min + span + random.nextInt(span)});
}

// The fields depend on one draw of legs: three legs make one set through the integer division,
// attempts never fall below hits, and zero legs leave darts per leg and checkout at their
// defaults. The braces evaluate in order, so moving a field or adding a draw changes all data
// generated after it.
X01Statistics game(SeededRandom& random, const DateTime& day) {
  const std::int64_t legs = random.nextInt(4);
  return X01Statistics({.rounds = 30 + random.nextInt(20),
                        .legsWon = legs,
                        .setsWon = legs / 3,
                        .matchesWon = random.nextInt(2),
                        .breakOfThrow = random.nextInt(2),
                        .holdOfThrow = legs,
                        .date = day,
                        .roundScore = figure(random, 20, 40),
                        .first9dartsAvg = 40.0 + random.nextInt(40),
                        .dartsPerLeg = legs > 0 ? figure(random, 15, 10) : MinAvgMax(),
                        .checkout = legs > 0 ? figure(random, 20, 60) : MinAvgMax(),
                        .hitAttempts = HitAttempts({.hit = legs, .attempts = legs + random.nextInt(6)}),
                        .scoreIntervals = ScoreIntervals({.s0 = random.nextInt(3),
                                                          .s30_59 = random.nextInt(10),
                                                          .s60_99 = random.nextInt(10),
                                                          .s100_139 = random.nextInt(4),
                                                          .s180 = random.nextInt(2)}),
                        .checkoutIntervals = CheckoutIntervals({.c40_69 = legs})});
}

// Groups the games by day under game points 501, the same value main passes to both builders; the
// two have to change together.
X01PlayerAggregatedStatistics participant(int index, SeededRandom& random,
                                          const std::vector<DateTime>& days) {
  OrderedMap<DateTime, std::vector<X01Statistics>> byDay;
  for (const auto& day : days) {
    std::vector<X01Statistics> games;
    const int count = 1 + static_cast<int>(random.nextInt(3));
    for (int i = 0; i < count; ++i) games.push_back(game(random, day));
    byDay.set(day, std::move(games));
  }
  // The name doubles as the uid, so each participant needs its own index.
  const std::string name = "Player " + std::to_string(index);
  return X01PlayerAggregatedStatistics(
      {.gamePoints = 501, .name = name, .uid = name, .aggregatedStatistics = {{501, std::move(byDay)}}});
}

// Calls the same callable for each run, so whatever it captures by reference, such as main's sink,
// carries over between runs.
template <class F>
double medianMillis(int runs, F&& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(bench::timeMs(work));
  return bench::median(std::move(times));
}

}  // namespace

int main() {
  SeededRandom random(2024);
  std::vector<DateTime> days;
  // The month stays 1 while the day runs to 365, so this relies on DateTime::local carrying the
  // excess on: day 32 has to become 1 February.
  for (int d = 1; d <= 365; ++d) days.push_back(DateTime::local(2025, 1, d));
  std::vector<X01PlayerAggregatedStatistics> table;
  // All participants draw from one generator, so the data of each depends on those built before
  // it.
  for (int i = 0; i < 100; ++i) table.push_back(participant(i, random, days));
  std::vector<X01AggStatsValue> compared(table.begin(), table.begin() + 8);
  const DateRange year{days.front(), days.back()};

  // Both timed loops add to this sum, which keeps their results in use; a sum of zero turns into
  // exit code 1.
  std::size_t sink = 0;
  const double rows = medianMillis(21, [&] {
    for (const auto& value : table) sink += buildX01StatsRow(value, 501).cells.size();
  });
  const double series = medianMillis(21, [&] {
    for (const auto field : kX01ChartCards) {
      const X01ChartSeries s = x01ChartSeries(field, compared, 501, year, MinAvgMaxType::avg);
      sink += s.lines.size() + s.columns.size();
    }
  });
  std::printf("agg_rows_ms=%.2f series_ms=%.2f\n", rows, series);
  return sink == 0 ? 1 : 0;
}
