/*
 * Builds the table panels and chart sections of the Cricket and Atc games as QML maps. Panels hold
 * one entry per participant, with figures folded over the date range; chart sections hold one
 * entry per metric, with all participants drawn together. Both are computed from the arguments on
 * each call, and nothing is kept between calls.
 */
#include "screens/statistics/agg_stats_game_pages.h"

#include "screens/statistics/agg_stats_chart_figures.h"
#include "screens/statistics/stats_sections_variant.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_panel_figures.h"
#include "statistics/cricket_match_stats_sections.h"

namespace qv {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// A row with an L10n label, or with a fixed label (the same in every language).
QVariantMap row(const char* labelKey, const QString& value) {
  // Both label fields are present in every row and the unused one is empty, so the page can tell
  // which kind it has.
  return {{"labelKey", QString::fromLatin1(labelKey)}, {"label", QString()}, {"value", value}};
}
QVariantMap fixedRow(const QString& label, const QString& value) {
  return {{"labelKey", QString()}, {"label", label}, {"value", value}};
}
QString count(std::int64_t n) { return QString::number(n); }

// The figures are taken by value, so the title is added to the panel's own copy.
template <class Value>
QVariantMap panel(const Value& value, QVariantMap figures) {
  figures.insert("title", text(aggStatsName(value)));
  return figures;
}

// One chart section: the chart's figures, each participant's line in the participant's colour.
template <class Value>
QVariantMap chartSection(std::string key, std::string title, ChartFigures figures,
                         std::span<const Value> values, const DateRange& range) {
  // Colours are matched by place: a line without its own colour takes that of the participant at
  // the same index. The series must therefore come in the order of the values.
  std::vector<Color> colors;
  for (const Value& v : values) colors.push_back(aggStatsColor(v));
  QVariantMap section = chartFiguresMap(figures, range, colors);
  section.insert("key", text(key));
  section.insert("title", text(title));
  return section;
}

}  // namespace

// The folded record's rows of the group, games played first on the score group.
QVariantList AggStatsPageOf<CricketGame>::panels(std::span<const CricketAggStatsValue> values,
                                                 const DateRange& range, int group) {
  QVariantList out;
  for (const CricketAggStatsValue& value : values) {
    const CricketRangeFigures f = cricketRangeFigures(value, range);
    // Group 1 is wins and any other number falls back to score. This must agree with the order of
    // groups(), where score is 0 and wins is 1.
    const auto chosen = group == 1 ? CricketStatsGroup::wins : CricketStatsGroup::score;
    CricketStatsSections sections = cricketMatchStatsSections(chosen, f.folded);
    // The number of games comes from the range figures beside the folded record, so its row is
    // added here and placed ahead of the section's own rows.
    if (chosen == CricketStatsGroup::score) {
      sections.rows.insert(sections.rows.begin(), {"gamesPlayed", std::to_string(f.gamesPlayed)});
    }
    out << panel(value, cricketSectionsMap(sections));
  }
  return out;
}

QVariantList AggStatsPageOf<CricketGame>::chartSections(std::span<const CricketAggStatsValue> values,
                                                        const DateRange& range) {
  QVariantList out;
  // The index goes into the section key together with the field's name, so changing the order of
  // the fields can change the keys by which the chart list recognises its charts.
  for (std::size_t i = 0; i < kCricketChartFields.size(); ++i) {
    const auto field = kCricketChartFields[i];
    // Only lines are set, so bands and percent stay false: the chart runs over dates with plain
    // numbers.
    out << chartSection(chartSectionKey(i, enumName(field)), cricketChartTitle(field),
                        {.lines = cricketChartSeries(field, values, range)}, values, range);
  }
  return out;
}

// The group has no effect, as this game's groups() is empty. The parameter keeps the signature the
// page face calls for every game with panels.
QVariantList AggStatsPageOf<AtcGame>::panels(std::span<const AtcAggStatsValue> values, const DateRange& range,
                                             int /*group*/) {
  QVariantList out;
  for (const AtcAggStatsValue& value : values) {
    const AtcRangeFigures f = atcRangeFigures(value, range);
    // The first two rows carry translation keys; the others have fixed labels that read the same
    // in every language.
    out << panel(
        value,
        {{"rows", QVariantList{row("gamesPlayed", count(f.gamesPlayed)), row("rounds", count(f.rounds)),
                               fixedRow(QStringLiteral("Darts Thrown"), count(f.dartsThrown)),
                               fixedRow(QStringLiteral("Hit Rate"), text(atcHitRateText(f.hitRate))),
                               fixedRow(QStringLiteral("Matches Won"), count(f.matchesWon)),
                               fixedRow(QStringLiteral("Legs Won"), count(f.legsWon)),
                               fixedRow(QStringLiteral("Sets Won"), count(f.setsWon))}}});
  }
  return out;
}

QVariantList AggStatsPageOf<AtcGame>::chartSections(std::span<const AtcAggStatsValue> values,
                                                    const DateRange& range) {
  QVariantList out;
  for (std::size_t i = 0; i < kAtcChartSections.size(); ++i) {
    const AtcChartSection& section = kAtcChartSections[i];
    // The percent flag comes from the section's table entry and decides the axis scale and the
    // value suffix for this chart alone.
    out << chartSection(chartSectionKey(i, section.name), std::string(section.title),
                        {.lines = atcChartSeries(section.metric, values, range), .percent = section.percent},
                        values, range);
  }
  return out;
}

}  // namespace qv
