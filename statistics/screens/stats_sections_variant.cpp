/*
 * Copies the ready-made texts of a StatsSections into three variant lists under fixed keys,
 * because QML cannot read std::string members. Row order is kept, and a section without rows comes
 * out as an empty list, so the three keys are present in every result.
 */
#include "statistics/screens/stats_sections_variant.h"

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
  for (const auto& row : sections.minAvgMaxRows) {
    minAvgMaxRows.append(QVariantMap{{QStringLiteral("labelKey"), text(row.labelKey)},
                                     {QStringLiteral("min"), text(row.values.min)},
                                     {QStringLiteral("avg"), text(row.values.avg)},
                                     {QStringLiteral("max"), text(row.values.max)}});
  }
  QVariantList counts;
  // Unlike the other figures, which arrive as formatted texts, a count goes over as a number, so
  // QML can calculate with it.
  for (const auto& row : sections.counts) {
    counts.append(QVariantMap{{QStringLiteral("label"), text(row.label)},
                              {QStringLiteral("count"), qint64(row.count)}});
  }
  return {{QStringLiteral("rows"), rows},
          {QStringLiteral("minAvgMaxRows"), minAvgMaxRows},
          {QStringLiteral("counts"), counts}};
}

}  // namespace qv
