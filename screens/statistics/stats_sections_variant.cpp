/*
 * Turns computed statistics sections into nested variant maps whose keys are the ones
 * StatsSectionModel reads. Each section list becomes a list of maps in the same order, texts as
 * QString and numbers as qint64.
 */
#include "screens/statistics/stats_sections_variant.h"

#include <QVariantList>

namespace qv {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

QVariantMap statsSectionsMap(const StatsSections& sections) {
  QVariantList rows;
  for (const auto& row : sections.rows) {
    rows.append(QVariantMap{{QStringLiteral("labelKey"), text(row.labelKey)},
                            {QStringLiteral("label"), text(row.label)},
                            {QStringLiteral("value"), text(row.value)}});
  }
  QVariantList minAvgMaxRows;
  // These rows have no "label" entry; StatsRowsModel reads the missing text as empty.
  for (const auto& row : sections.minAvgMaxRows) {
    minAvgMaxRows.append(QVariantMap{{QStringLiteral("labelKey"), text(row.labelKey)},
                                     {QStringLiteral("min"), text(row.values.min)},
                                     {QStringLiteral("avg"), text(row.values.avg)},
                                     {QStringLiteral("max"), text(row.values.max)}});
  }
  QVariantList counts;
  for (const auto& row : sections.counts) {
    // The count stays a number here; StatsSectionModel::setFigures adds the text that its lists
    // show.
    counts.append(QVariantMap{{QStringLiteral("label"), text(row.label)},
                              {QStringLiteral("count"), qint64(row.count)}});
  }
  // There is no "hits" entry, so a StatsSectionModel given this map empties its hits list.
  return {{QStringLiteral("rows"), rows},
          {QStringLiteral("minAvgMaxRows"), minAvgMaxRows},
          {QStringLiteral("counts"), counts}};
}

QVariantMap cricketSectionsMap(const CricketStatsSections& sections) {
  QVariantList rows;
  for (const auto& row : sections.rows) {
    rows.append(QVariantMap{{QStringLiteral("labelKey"), QString::fromStdString(row.labelKey)},
                            {QStringLiteral("value"), QString::fromStdString(row.value)}});
  }
  QVariantList hits;
  for (const auto& row : sections.hits) {
    const CricketTargetNumber& c = row.counters;
    const QString label = QString::fromStdString(row.label);
    // One of the two entries is left empty: a label that is a key goes to labelKey for
    // translation, and a fixed one goes to label as it stands.
    hits.append(QVariantMap{{QStringLiteral("label"), row.labelIsKey ? QString() : label},
                            {QStringLiteral("labelKey"), row.labelIsKey ? label : QString()},
                            {QStringLiteral("singles"), qint64(c->singles)},
                            {QStringLiteral("doubles"), qint64(c->doubles)},
                            {QStringLiteral("trebles"), qint64(c->trebles)},
                            {QStringLiteral("total"), qint64(c->total)},
                            {QStringLiteral("darts"), qint64(c->darts)},
                            {QStringLiteral("score"), qint64(c->score)}});
  }
  // Without minAvgMaxRows and counts entries, a StatsSectionModel shown this map clears those two
  // lists, so figures of an earlier panel do not linger.
  return {{QStringLiteral("rows"), rows}, {QStringLiteral("hits"), hits}};
}

}  // namespace qv
