/*
 * Turns one Cricket participant's statistics into the values a QML panel shows. choice settles
 * which set and leg the panel stands on; figures takes that choice, fetches the matching record,
 * splits it into sections and packs them as variant maps. Neither keeps state: the user's picks
 * come in as selections.
 */
#include "statistics/screens/cricket_match_stats_face.h"

#include <QVariantList>

#include "statistics/cricket_match_stats_sections.h"

namespace qv {

// The participant list is not needed: a Cricket panel offers only its own participant's sets and
// legs, while X01 merges the keys of all panels.
SetLegChoice<std::int64_t> CricketMatchStats::choice(DetailedGameStatistics level, const Participants&,
                                                     const ICricketParticipant& participant,
                                                     const SetLegSelections<std::int64_t>& selections) {
  return cricketSetLegChoice(level, participant.gameStatistics(), participant.uid(), selections);
}

QVariantMap CricketMatchStats::figures(DetailedGameStatistics level, int group,
                                       const ICricketParticipant& participant,
                                       const SetLegChoice<std::int64_t>& choice) {
  // A choice that matches nothing stored yields a fresh record, so the sections are still built.
  const CricketStatistics record = cricketLevelRecord(level, participant.gameStatistics(), choice);
  const CricketStatsSections sections = cricketMatchStatsSections(static_cast<CricketStatsGroup>(group), record);
  QVariantList rows;
  for (const auto& row : sections.rows) {
    rows.append(QVariantMap{{QStringLiteral("labelKey"), QString::fromStdString(row.labelKey)},
                            {QStringLiteral("value"), QString::fromStdString(row.value)}});
  }
  QVariantList hits;
  for (const auto& row : sections.hits) {
    const CricketTargetNumber& c = row.counters;
    const QString label = QString::fromStdString(row.label);
    // One of label and labelKey carries the text and the other stays empty, so QML can tell a text
    // to translate from one to show as it is.
    hits.append(QVariantMap{{QStringLiteral("label"), row.labelIsKey ? QString() : label},
                            {QStringLiteral("labelKey"), row.labelIsKey ? label : QString()},
                            {QStringLiteral("singles"), qint64(c->singles)},
                            {QStringLiteral("doubles"), qint64(c->doubles)},
                            {QStringLiteral("trebles"), qint64(c->trebles)},
                            {QStringLiteral("total"), qint64(c->total)},
                            {QStringLiteral("darts"), qint64(c->darts)},
                            {QStringLiteral("score"), qint64(c->score)}});
  }
  return {{QStringLiteral("rows"), rows}, {QStringLiteral("hits"), hits}};
}

}  // namespace qv
