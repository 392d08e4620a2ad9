#include "screens/statistics/agg_stats_page_face.h"

#include <QColor>
#include <algorithm>
#include <span>
#include <utility>

#include "platform/analytics/analytics.h"
#include "statistics/agg_stats_chart_series.h"
#include "statistics/agg_stats_panel_figures.h"
#include "statistics/cricket_match_stats_sections.h"
#include "screens/statistics/day_range_choice.h"
#include "screens/statistics/stats_sections_variant.h"

namespace qv {
namespace {

std::map<QString, QPointer<ChartSectionState>>& sectionRegistry(const QString& gameType) {
  // Process-wide and weak: a closed page leaves only null entries behind.
  static std::map<QString, std::map<QString, QPointer<ChartSectionState>>> registries;
  return registries[gameType];
}

QString text(const std::string& s) { return QString::fromStdString(s); }
QString colorText(Color color) { return QColor::fromRgba(color.argb).name(QColor::HexArgb); }

// A row with an L10n label, or with a fixed label (the same in every language).
QVariantMap row(const char* labelKey, const QString& value) {
  return {{"labelKey", QString::fromLatin1(labelKey)}, {"label", QString()}, {"value", value}};
}
QVariantMap fixedRow(const QString& label, const QString& value) {
  return {{"labelKey", QString()}, {"label", label}, {"value", value}};
}
QString count(std::int64_t n) { return QString::number(n); }

// The folded record's rows of the group, games played first on the score group.
QVariantMap cricketFigures(const CricketAggStatsValue& value, const DateRange& range, int group) {
  const CricketRangeFigures f = cricketRangeFigures(value, range);
  const auto chosen = group == 1 ? CricketStatsGroup::wins : CricketStatsGroup::score;
  CricketStatsSections sections = cricketMatchStatsSections(chosen, f.folded);
  if (chosen == CricketStatsGroup::score) {
    sections.rows.insert(sections.rows.begin(), {"gamesPlayed", std::to_string(f.gamesPlayed)});
  }
  return cricketSectionsMap(sections);
}

QVariantMap atcFigures(const AtcAggStatsValue& value, const DateRange& range) {
  const AtcRangeFigures f = atcRangeFigures(value, range);
  return {{"rows", QVariantList{row("gamesPlayed", count(f.gamesPlayed)), row("rounds", count(f.rounds)),
                                fixedRow(QStringLiteral("Darts Thrown"), count(f.dartsThrown)),
                                fixedRow(QStringLiteral("Hit Rate"), text(atcHitRateText(f.hitRate))),
                                fixedRow(QStringLiteral("Matches Won"), count(f.matchesWon)),
                                fixedRow(QStringLiteral("Legs Won"), count(f.legsWon)),
                                fixedRow(QStringLiteral("Sets Won"), count(f.setsWon))}}};
}

template <class Value>
QVariantMap panel(const Value& value, QVariantMap figures) {
  figures.insert("title", text(aggStatsName(value)));
  return figures;
}

QVariantList seriesList(const std::vector<LineSeries>& lines, const auto& participants) {
  QVariantList out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QVariantList points;
    for (const ChartPoint& p : lines[i].points)
      points << QVariantMap{{"x", qint64(p.date.millisecondsSinceEpoch())}, {"y", p.value}};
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
void ChartSectionState::enrol() {
  if (gameType_.isEmpty() || key_.isEmpty()) return;
  sectionRegistry(gameType_)[key_] = this;  // a section built again replaces the one before
}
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
  refreshX01View();
  analytics::logAnalyticsEvent(QStringLiteral("agg_stats_view_changed"),
                               {{QStringLiteral("game_type"), gameType()}, {QStringLiteral("view_type"), QStringLiteral("table")}});
}

QString AggStatsPageFace::gameType() const { return QString::fromLatin1(enumName(args_.gameType).data()); }

void AggStatsPageFace::setStartScore(int score) {
  if (score == startScore_) return;
  startScore_ = score;
  refreshX01View();
  Q_EMIT figuresChanged();
}

QVariantList AggStatsPageFace::startScores() const {
  QVariantList out;
  for (int score : {101, 170, 201, 301, 401, 501, 601, 701, 801, 901, 1001}) out << score;
  return out;
}

QDate AggStatsPageFace::rangeStart() const { return calendarDateOf(range_.start); }
QDate AggStatsPageFace::rangeEnd() const { return calendarDateOf(range_.end); }

QStringList AggStatsPageFace::groups() const {
  if (args_.gameType == GameType::cricket) return {QStringLiteral("score"), QStringLiteral("wins")};
  return {};
}

void AggStatsPageFace::setGroup(int group) {
  if (group == group_ || group < 0 || group >= groups().size()) return;
  group_ = group;
  Q_EMIT figuresChanged();
}

int AggStatsPageFace::participantCount() const {
  return int(args_.x01.size() + args_.cricket.size() + args_.atc.size());
}

QVariantList AggStatsPageFace::panels() const {
  QVariantList out;
  for (const auto& v : args_.cricket) out << panel(v, cricketFigures(v, range_, group_));
  for (const auto& v : args_.atc) out << panel(v, atcFigures(v, range_));
  return out;
}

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
  if (type < 0 || type >= int(DateRangeType::custom)) return;
  rangeType_ = DateRangeType(type);
  range_ = dateRangeBounds(rangeType_);
  refreshX01View();
  Q_EMIT figuresChanged();
}

void AggStatsPageFace::setCustomRange(const QDate& start, const QDate& end) {
  if (!start.isValid()) return;
  rangeType_ = DateRangeType::custom;
  const QDate last = end.isValid() ? end : start;
  range_ = DateRange{localDayOf(std::min(start, last)), localDayOf(std::max(start, last))};
  refreshX01View();
  Q_EMIT figuresChanged();
}

void AggStatsPageFace::refreshX01View() {
  if (args_.gameType == GameType::x01) x01View_->setInputs(args_.x01, startScore_, range_);
}

void AggStatsPageFace::toggleStatsView() {
  analytics::logAnalyticsEvent(QStringLiteral("agg_stats_view_changed"),
                               {{QStringLiteral("game_type"), gameType()},
                                {QStringLiteral("view_type"), graph_ ? QStringLiteral("table") : QStringLiteral("graph")}});
  if (graph_) allExpanded_ = false;
  graph_ = !graph_;
  Q_EMIT viewChanged();
  if (std::exchange(group_, 0) != 0) Q_EMIT figuresChanged();
}

void AggStatsPageFace::toggleAllSections() {
  ChartSectionState::setAll(gameType(), !allExpanded_);
  allExpanded_ = !allExpanded_;
  Q_EMIT viewChanged();
}

}  // namespace qv
