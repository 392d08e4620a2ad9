/*
 * Computes the figures and texts a statistics panel shows for one participant over a date range.
 * The X01, Cricket and Around-the-clock functions follow one path: take the participant's records,
 * narrow them to the range, then fold the games into one result struct. X01 first picks the day
 * map of one start score, sums its counters in a single pass, and goes back to the same days for
 * the min/avg/max figures. The other public functions turn finished figures into band rows or
 * text. No state is kept between calls.
 */
#include "statistics/agg_stats_panel_figures.h"

#include <array>
#include <cstdio>

#include "statistics/cricket_statistics_fold.h"
#include "statistics/stat_number_format.h"
#include "statistics/x01_day_figures.h"

namespace qv {
namespace {

MinAvgMax toMinAvgMax(const MinAvgMaxSum& sum) {
  return MinAvgMax(MinAvgMax::Args{.min = sum.min, .avg = sum.avg, .max = sum.max});
}

// Merges in two steps, games into a day figure and day figures into the result, so a busy day
// weighs no more than a quiet one. Averages of 60 and 40 on one day and 80 on another become 50
// and 80, then 65, where a plain mean would give 60.
MinAvgMax rangeMinAvgMax(const std::vector<std::pair<DateTime, const std::vector<X01Statistics>*>>& days,
                         X01MinAvgMaxField field) {
  std::vector<MinAvgMaxSum> dayFigures;
  for (const auto& [day, records] : days) {
    if (!records->empty()) dayFigures.push_back(dayMinAvgMax(*records, field));
  }
  return toMinAvgMax(meanOfDays(dayFigures));
}

}  // namespace

X01RangeFigures x01RangeFigures(const X01AggStatsValue& participant, std::int64_t startScore,
                                const DateRange& range) {
  X01RangeFigures out;
  const auto* byDay = aggStatsRecords(participant).get(startScore);
  // Without games at this start score the counters stay zero and the first-nine average stays
  // absent.
  if (byDay == nullptr) return out;
  const auto days = daysInRange(*byDay, range);
  std::array<std::int64_t, 7> scores{};
  std::array<std::int64_t, 6> checkouts{};
  std::int64_t hit = 0;
  std::int64_t attempts = 0;
  double first9Sum = 0.0;
  int first9Count = 0;
  for (const auto& [day, records] : days) {
    for (const auto& record : *records) {
      const X01StatisticsData& r = record.data();
      ++out.gamesPlayed;
      // A game without the figure stays out of both sum and divisor, so it does not pull the
      // average towards zero.
      if (r.first9dartsAvg) {
        first9Sum += *r.first9dartsAvg;
        ++first9Count;
      }
      hit += r.hitAttempts->hit;
      attempts += r.hitAttempts->attempts;
      for (std::size_t band = 0; band < scores.size(); ++band) {
        // The cast ties the index to the enumerator's value, so the enumerators must run from the
        // lowest band to the highest, matching the order in which the sums are unpacked below.
        scores[band] += r.scoreIntervals[static_cast<X01ScoreIntervalsStatFields>(band)];
      }
      for (std::size_t band = 0; band < checkouts.size(); ++band) {
        checkouts[band] += r.checkoutIntervals[static_cast<X01CheckoutIntervalsStatFields>(band)];
      }
      out.legsWon += r.legsWon;
      out.setsWon += r.setsWon;
      out.matchesWon += r.matchesWon;
      out.breakOfThrow += r.breakOfThrow;
      out.holdOfThrow += r.holdOfThrow;
    }
  }
  if (first9Count > 0) out.first9Average = first9Sum / first9Count;
  out.roundScore = rangeMinAvgMax(days, &X01StatisticsData::roundScore);
  out.dartsPerLeg = rangeMinAvgMax(days, &X01StatisticsData::dartsPerLeg);
  out.checkout = rangeMinAvgMax(days, &X01StatisticsData::checkout);
  // Hits and attempts are pooled before a rate is taken: games of 1/2 and 2/6 give 3/8.
  out.hitAttempts = HitAttempts({.hit = hit, .attempts = attempts});
  out.scoreIntervals = ScoreIntervals({.s0 = scores[0],
                                       .s1_29 = scores[1],
                                       .s30_59 = scores[2],
                                       .s60_99 = scores[3],
                                       .s100_139 = scores[4],
                                       .s140_179 = scores[5],
                                       .s180 = scores[6]});
  out.checkoutIntervals = CheckoutIntervals({.c39 = checkouts[0],
                                             .c40_69 = checkouts[1],
                                             .c70_99 = checkouts[2],
                                             .c100_129 = checkouts[3],
                                             .c130_169 = checkouts[4],
                                             .c170 = checkouts[5]});
  return out;
}

// The labels are string literals, so the returned views stay valid after the call.
std::vector<std::pair<std::string_view, std::int64_t>> scoreBandRows(const ScoreIntervals& bands) {
  return {{"180", bands->s180},   {"140+", bands->s140_179}, {"100+", bands->s100_139},
          {"60+", bands->s60_99}, {"30+", bands->s30_59},    {"1+", bands->s1_29},
          {"0", bands->s0}};
}

std::vector<std::pair<std::string_view, std::int64_t>> checkoutBandRows(const CheckoutIntervals& bands) {
  return {{"170", bands->c170},   {"130+", bands->c130_169}, {"100+", bands->c100_129},
          {"70+", bands->c70_99}, {"40+", bands->c40_69},    {"2+", bands->c39}};
}

std::string checkoutRateText(const HitAttempts& hitAttempts) {
  return formatPercentValue(
      hitRatePercent(static_cast<int>(hitAttempts->hit), static_cast<int>(hitAttempts->attempts)));
}

std::string hitAttemptsText(const HitAttempts& hitAttempts) {
  return std::to_string(hitAttempts->hit) + "/" + std::to_string(hitAttempts->attempts);
}

CricketRangeFigures cricketRangeFigures(const CricketAggStatsValue& participant, const DateRange& range) {
  const std::vector<CricketStatistics> records = recordsInRange(aggStatsRecords(participant), range);
  // The count is taken from the unfolded records, since folding leaves a single one.
  return {.gamesPlayed = static_cast<std::int64_t>(records.size()), .folded = foldCricketStatistics(records)};
}

AtcRangeFigures atcRangeFigures(const AtcAggStatsValue& participant, const DateRange& range) {
  AtcRangeFigures out;
  double hitRateSum = 0.0;
  for (const auto& [day, records] : daysInRange(aggStatsRecords(participant), range)) {
    for (const auto& record : *records) {
      ++out.gamesPlayed;
      out.rounds += record->rounds;
      out.dartsThrown += record->dartsThrown;
      // Each game weighs the same, however many darts it took: 50 % over 10 darts and 20 % over 40
      // give 35 %, not the pooled 26 %.
      hitRateSum += record->hitRate;
      out.matchesWon += record->matchesWon;
      out.legsWon += record->legsWon;
      out.setsWon += record->setsWon;
    }
  }
  if (out.gamesPlayed > 0) out.hitRate = hitRateSum / static_cast<double>(out.gamesPlayed);
  return out;
}

std::string atcHitRateText(double hitRate) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%%", hitRate);
  return text;
}

}  // namespace qv
