/*
 * Feeds the aggregated-statistics page: turns each participant's records in the chosen range into
 * label and value rows for the table, and into point series for the chart sections. Rows and
 * series are computed afresh on each call from the range, group and start score; the setters
 * change these and emit figuresChanged. X01 charts come from a separate view object, which has to
 * be handed its inputs again whenever the range or start score changes. Chart sections enrol
 * themselves in a registry by game type and key, through which the page opens or closes them
 * together.
 */
#include "statistics/screens/agg_stats_page_face.h"

#include <QColor>
#include <algorithm>
#include <span>

#include "platform/analytics/analytics.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_panel_figures.h"
#include "statistics/stat_number_format.h"

namespace qv {
namespace {

// The sections of one game type by their key; a game type not met before gets an empty map. The
// reference stays good while other game types are added, as std::map doesn't move its elements.
std::map<QString, QPointer<ChartSectionState>>& sectionRegistry(const QString& gameType) {
  // Process-wide and weak: a closed page leaves only null entries behind.
  static std::map<QString, std::map<QString, QPointer<ChartSectionState>>> registries;
  return registries[gameType];
}

// Converts to local time first: a local midnight read in UTC could fall on the neighbouring date.
QDate toQDate(const DateTime& day) {
  const auto f = day.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}
// The way back from toQDate: the date's local midnight, the form DateRange expects of its ends.
DateTime toDay(const QDate& date) { return DateTime::local(date.year(), date.month(), date.day()); }

QString text(const std::string& s) { return QString::fromStdString(s); }
// Writes alpha first, as #AARRGGBB: an argb of 0xFFFF0000, opaque red, becomes "#ffff0000".
QString colorText(Color color) { return QColor::fromRgba(color.argb).name(QColor::HexArgb); }

// A row with an L10n label, or with a fixed label (the same in every language).
QVariantMap row(const char* labelKey, const QString& value) {
  // Both label entries are present in every row and the unused one is empty, so a reader can tell
  // a key to look up from a finished label.
  return {{"labelKey", QString::fromLatin1(labelKey)}, {"label", QString()}, {"value", value}};
}
QVariantMap fixedRow(const QString& label, const QString& value) {
  return {{"labelKey", QString()}, {"label", label}, {"value", value}};
}
QString count(std::int64_t n) { return QString::number(n); }
QString figure(std::optional<double> v) { return text(formatStatValue(v)); }
QString minAvgMaxText(const MinAvgMax& m) {
  return figure(m->min) + QStringLiteral(" / ") + figure(m->avg) + QStringLiteral(" / ") + figure(m->max);
}

// `group` is an index into groups() for x01: 0 score, 1 checkout, and the last branch takes wins.
QVariantList x01Rows(const X01AggStatsValue& value, std::int64_t startScore, const DateRange& range, int group) {
  const X01RangeFigures f = x01RangeFigures(value, startScore, range);
  QVariantList rows;
  if (group == 0) {
    // The best leg is the one with the fewest darts, hence the minimum of darts per leg, and the
    // worst is the maximum.
    rows << row("gamesPlayed", count(f.gamesPlayed)) << row("average", figure(f.roundScore->avg))
         << row("first9DartsAverageLabel", figure(f.first9Average))
         << fixedRow(QStringLiteral("Round score (min/avg/max)"), minAvgMaxText(f.roundScore))
         << row("bestLeg", figure(f.dartsPerLeg->min)) << row("worstLeg", figure(f.dartsPerLeg->max));
    for (const auto& [label, n] : scoreBandRows(f.scoreIntervals)) rows << fixedRow(text(std::string(label)), count(n));
  } else if (group == 1) {
    rows << fixedRow(QStringLiteral("Checkout %"), text(checkoutRateText(f.hitAttempts)))
         << row("checkout", text(hitAttemptsText(f.hitAttempts)))
         << fixedRow(QStringLiteral("Checkout (min/avg/max)"), minAvgMaxText(f.checkout));
    for (const auto& [label, n] : checkoutBandRows(f.checkoutIntervals))
      rows << fixedRow(text(std::string(label)), count(n));
  } else {
    rows << row("legs", count(f.legsWon)) << row("sets", count(f.setsWon)) << row("matches", count(f.matchesWon));
  }
  return rows;
}

QString sdtText(const CricketTargetNumber& n) {
  return QStringLiteral("S %1  D %2  T %3").arg(n->singles).arg(n->doubles).arg(n->trebles);
}

// `group` is an index into the Cricket list of groups(), where 1 is wins, not checkout as in
// x01Rows; other values show the score rows.
QVariantList cricketRows(const CricketAggStatsValue& value, const DateRange& range, int group) {
  const CricketRangeFigures f = cricketRangeFigures(value, range);
  QVariantList rows;
  if (group == 1) {
    rows << row("legs", count(f.folded->legsWon)) << row("sets", count(f.folded->setsWon))
         << row("matches", count(f.folded->matchesWon));
    return rows;
  }
  rows << row("gamesPlayed", count(f.gamesPlayed)) << row("rounds", count(f.folded->rounds))
       << row("total", sdtText(f.folded->singlesDoublesTreblesTotal));
  for (const auto& [number, hits] : f.numbersHighToLow) rows << fixedRow(QString::number(number), sdtText(hits));
  return rows;
}

QVariantList atcRows(const AtcAggStatsValue& value, const DateRange& range) {
  const AtcRangeFigures f = atcRangeFigures(value, range);
  return {row("gamesPlayed", count(f.gamesPlayed)), row("rounds", count(f.rounds)),
          fixedRow(QStringLiteral("Darts Thrown"), count(f.dartsThrown)),
          fixedRow(QStringLiteral("Hit Rate"), text(atcHitRateText(f.hitRate))),
          fixedRow(QStringLiteral("Matches Won"), count(f.matchesWon)),
          fixedRow(QStringLiteral("Legs Won"), count(f.legsWon)), fixedRow(QStringLiteral("Sets Won"), count(f.setsWon))};
}

// Works for the values of each game: overloads of aggStatsName and aggStatsColor pick the name and
// colour by type.
template <class Value>
QVariantMap panel(const Value& value, QVariantList rows) {
  return {{"name", text(aggStatsName(value))}, {"color", colorText(aggStatsColor(value))}, {"rows", rows}};
}

QVariantList seriesList(const std::vector<LineSeries>& lines, const auto& participants) {
  QVariantList out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QVariantList points;
    for (const ChartPoint& p : lines[i].points)
      points << QVariantMap{{"x", qint64(p.date.millisecondsSinceEpoch())}, {"y", p.value}};
    // A line without its own colour takes that of the participant at the same index, so `lines`
    // has to follow the participants' order. Past the participants the colour is an empty string:
    // with two of them, a third colourless line gets none.
    const QString color = lines[i].color ? colorText(*lines[i].color)
                          : i < participants.size() ? colorText(aggStatsColor(participants[i]))
                                                     : QString();
    out << QVariantMap{{"name", text(lines[i].name)}, {"color", color}, {"points", points}};
  }
  return out;
}

}  // namespace

void ChartSectionState::setGameType(const QString& gameType) {
  if (gameType == gameType_) return;
  gameType_ = gameType;
  enrol();
  Q_EMIT keyChanged();
}
void ChartSectionState::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  enrol();
  Q_EMIT keyChanged();
}
void ChartSectionState::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Q_EMIT expandedChanged();
}
// Both setters call this, as game type and key may arrive in either order; nothing is registered
// until both are set.
void ChartSectionState::enrol() {
  if (gameType_.isEmpty() || key_.isEmpty()) return;
  sectionRegistry(gameType_)[key_] = this;  // a section built again replaces the one before
}
// Sets each section of the game type that is still alive and returns their number, counting those
// already in that state, for which setExpanded emits nothing.
int ChartSectionState::setAll(const QString& gameType, bool expanded) {
  int set = 0;
  for (auto& [key, section] : sectionRegistry(gameType)) {
    if (section.isNull()) continue;
    section->setExpanded(expanded);
    ++set;
  }
  return set;
}

AggStatsPageFace::AggStatsPageFace(AggStatsRouteArgs args, QObject* parent)
    : QObject(parent),
      args_(std::move(args)),
      x01View_(new X01AggStatsView(this)),
      range_(dateRangeBounds(DateRangeType::thisMonth)) {
  // Hands the view its first inputs; it reads the arguments, start score and range, so it runs
  // after the member initialisers.
  refreshX01View();
  analytics::logAnalyticsEvent(QStringLiteral("agg_stats_view_changed"),
                               {{QStringLiteral("game_type"), gameType()}, {QStringLiteral("view_type"), QStringLiteral("table")}});
}

// Also the key into the section registry: toggleAllSections reaches only sections whose game type
// was set to this same text. fromLatin1 gets a bare pointer and reads up to the terminating null.
QString AggStatsPageFace::gameType() const { return QString::fromLatin1(enumName(args_.gameType).data()); }

void AggStatsPageFace::setStartScore(int score) {
  if (score == startScore_) return;
  startScore_ = score;
  // Runs before the signal, so that whoever reacts to it finds the X01 view on the new score. The
  // range setters keep the same order.
  refreshX01View();
  Q_EMIT figuresChanged();
}

QVariantList AggStatsPageFace::startScores() const {
  QVariantList out;
  for (int score : {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001}) out << score;
  return out;
}

QDate AggStatsPageFace::rangeStart() const { return toQDate(range_.start); }
QDate AggStatsPageFace::rangeEnd() const { return toQDate(range_.end); }

// The position in these lists is what group_ holds and what x01Rows and cricketRows branch on, so
// a reordering here has to be matched there.
QStringList AggStatsPageFace::groups() const {
  switch (args_.gameType) {
    case GameType::x01: return {QStringLiteral("score"), QStringLiteral("checkout"), QStringLiteral("wins")};
    case GameType::cricket: return {QStringLiteral("score"), QStringLiteral("wins")};
    default: return {};
  }
}

void AggStatsPageFace::setGroup(int group) {
  // Game types without groups have an empty list, so any index is refused for them.
  if (group == group_ || group < 0 || group >= groups().size()) return;
  group_ = group;
  Q_EMIT figuresChanged();
}

int AggStatsPageFace::participantCount() const {
  return int(args_.x01.size() + args_.cricket.size() + args_.atc.size());
}

QVariantList AggStatsPageFace::panels() const {
  QVariantList out;
  for (const auto& v : args_.x01) out << panel(v, x01Rows(v, startScore_, range_, group_));
  for (const auto& v : args_.cricket) out << panel(v, cricketRows(v, range_, group_));
  for (const auto& v : args_.atc) out << panel(v, atcRows(v, range_));
  return out;
}

// Game types other than Cricket and Around the Clock get an empty list, x01 among them, as its
// charts are fed through x01View_. The section key is made from both index and name, so reordering
// the fields changes the keys.
QVariantList AggStatsPageFace::chartSections() const {
  QVariantList out;
  if (args_.gameType == GameType::cricket) {
    for (std::size_t i = 0; i < kCricketChartFields.size(); ++i) {
      const auto field = kCricketChartFields[i];
      out << QVariantMap{
          {"key", text(chartSectionKey(i, enumName(field)))},
          {"title", text(cricketChartTitle(field))},
          {"percent", false},
          {"series", seriesList(cricketChartSeries(field, std::span(args_.cricket), range_), args_.cricket)}};
    }
  } else if (args_.gameType == GameType::aroundTheClock) {
    for (std::size_t i = 0; i < kAtcChartSections.size(); ++i) {
      const auto& section = kAtcChartSections[i];
      out << QVariantMap{{"key", text(chartSectionKey(i, section.name))},
                         {"title", text(std::string(section.title))},
                         {"percent", section.percent},
                         {"series", seriesList(atcChartSeries(section.metric, std::span(args_.atc), range_), args_.atc)}};
    }
  }
  return out;
}

void AggStatsPageFace::chooseRange(int type) {
  // Custom is refused here because dateRangeBounds throws for it; its dates come through
  // setCustomRange. The check relies on custom having the highest value in the enum.
  if (type < 0 || type >= int(DateRangeType::custom)) return;
  rangeType_ = DateRangeType(type);
  range_ = dateRangeBounds(rangeType_);
  refreshX01View();
  Q_EMIT figuresChanged();
}

void AggStatsPageFace::setCustomRange(const QDate& start, const QDate& end) {
  if (!start.isValid()) return;
  rangeType_ = DateRangeType::custom;
  // A missing end makes a one-day range, and dates given in reverse are swapped: 20 May to 3 May
  // becomes 3 May to 20 May. An invalid start has already left everything as it was.
  const QDate last = end.isValid() ? end : start;
  range_ = DateRange{toDay(std::min(start, last)), toDay(std::max(start, last))};
  refreshX01View();
  Q_EMIT figuresChanged();
}

// Does nothing for other game types, so callers needn't check the type themselves.
void AggStatsPageFace::refreshX01View() {
  if (args_.gameType == GameType::x01) x01View_->setInputs(args_.x01, startScore_, range_);
}

void AggStatsPageFace::toggleStatsView() {
  // Logs the view being switched to, so graph_ is read here before it flips below.
  analytics::logAnalyticsEvent(QStringLiteral("agg_stats_view_changed"),
                               {{QStringLiteral("game_type"), gameType()},
                                {QStringLiteral("view_type"), graph_ ? QStringLiteral("table") : QStringLiteral("graph")}});
  // Leaving the graph resets the flag, so that the first toggleAllSections after coming back
  // expands the sections.
  if (graph_) allExpanded_ = false;
  graph_ = !graph_;
  Q_EMIT viewChanged();
}

void AggStatsPageFace::toggleAllSections() {
  // Brings all enrolled sections to one state, whatever each was set to on its own. The flag
  // records the last joint choice and isn't derived from the sections.
  ChartSectionState::setAll(gameType(), !allExpanded_);
  allExpanded_ = !allExpanded_;
  Q_EMIT viewChanged();
}

}  // namespace qv
