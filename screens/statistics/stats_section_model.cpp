/*
 * Spreads one map of figures over four list models that QML views can bind to. setFigures takes
 * each list out of the map by its key and resets the matching StatsRowsModel, which keeps its rows
 * as maps and looks values up by role name.
 */
#include "screens/statistics/stats_section_model.h"

namespace qv {

int StatsRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant StatsRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  // The role's name doubles as the key in the row's map, so renaming a role also changes which
  // entry it reads.
  const QByteArray name = roleNames().value(role);
  if (name.isEmpty()) return {};
  // Relies on the order of Role: Singles and everything after it are counters, so a new text role
  // belongs before Singles.
  const QVariant empty = role >= Singles ? QVariant(qint64(0)) : QVariant(QString());
  return rows_[std::size_t(index.row())].value(QString::fromLatin1(name), empty);
}

QHash<int, QByteArray> StatsRowsModel::roleNames() const {
  return {{LabelKey, "labelKey"}, {Label, "label"}, {Value, "value"},     {Min, "min"},
          {Avg, "avg"},           {Max, "max"},     {Singles, "singles"}, {Doubles, "doubles"},
          {Trebles, "trebles"},   {Total, "total"}, {Darts, "darts"},     {Score, "score"}};
}

void StatsRowsModel::setRows(const QVariantList& rows) {
  const int before = count();
  beginResetModel();
  rows_.clear();
  for (const QVariant& row : rows) rows_.push_back(row.toMap());
  endResetModel();
  // The reset already tells views about new contents; this signal is for bindings to `count`, so
  // it stays silent when the size is the same.
  if (count() != before) Q_EMIT countChanged();
}

StatsSectionModel::StatsSectionModel(QObject* parent)
    : QObject(parent),
      rows_(new StatsRowsModel(this)),
      minAvgMaxRows_(new StatsRowsModel(this)),
      counts_(new StatsRowsModel(this)),
      hits_(new StatsRowsModel(this)) {}

void StatsSectionModel::setFigures(const QVariantMap& figures) {
  figures_ = figures;
  rows_->setRows(figures.value(QStringLiteral("rows")).toList());
  minAvgMaxRows_->setRows(figures.value(QStringLiteral("minAvgMaxRows")).toList());
  // A count reads as the row's value.
  QVariantList counts;
  for (const QVariant& row : figures.value(QStringLiteral("counts")).toList()) {
    QVariantMap map = row.toMap();
    // There is no "count" role, so the number is copied as text under "value": a count of 12 reads
    // as "12".
    map.insert(QStringLiteral("value"), map.value(QStringLiteral("count")).toString());
    counts << map;
  }
  counts_->setRows(counts);
  hits_->setRows(figures.value(QStringLiteral("hits")).toList());
  // Emitted last, so a handler finds the four lists already filled.
  Q_EMIT figuresChanged();
}

}  // namespace qv
