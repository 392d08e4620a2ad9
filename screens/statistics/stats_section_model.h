#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

namespace qv {

// One list of a panel's figures with named roles: labelKey (an L10n key, empty for a fixed label),
// label, value, min, avg and max for min/avg/max rows, and a Cricket target's counters (singles,
// doubles, trebles, total, darts, score). Missing texts read as empty, missing counters as 0.
class StatsRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("part of a StatsSectionModel")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    LabelKey = Qt::UserRole + 1,
    Label,
    Value,
    Min,
    Avg,
    Max,
    Singles,
    Doubles,
    Trebles,
    Total,
    Darts,
    Score
  };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return int(rows_.size()); }
  void setRows(const QVariantList& rows);

 Q_SIGNALS:
  void countChanged();

 private:
  std::vector<QVariantMap> rows_;
};

// A panel's figures as its lists show them: its labelled values, min/avg/max rows, counts and Cricket
// hits, each a list model, from the map a face gives (rows, minAvgMaxRows, counts: {label, count},
// hits).
class StatsSectionModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantMap figures READ figures WRITE setFigures NOTIFY figuresChanged)
  Q_PROPERTY(StatsRowsModel* rows READ rows CONSTANT)
  Q_PROPERTY(StatsRowsModel* minAvgMaxRows READ minAvgMaxRows CONSTANT)
  Q_PROPERTY(StatsRowsModel* counts READ counts CONSTANT)
  Q_PROPERTY(StatsRowsModel* hits READ hits CONSTANT)

 public:
  explicit StatsSectionModel(QObject* parent = nullptr);

  QVariantMap figures() const { return figures_; }
  void setFigures(const QVariantMap& figures);
  StatsRowsModel* rows() const { return rows_; }
  StatsRowsModel* minAvgMaxRows() const { return minAvgMaxRows_; }
  StatsRowsModel* counts() const { return counts_; }
  StatsRowsModel* hits() const { return hits_; }

 Q_SIGNALS:
  void figuresChanged();

 private:
  QVariantMap figures_;
  StatsRowsModel* rows_;
  StatsRowsModel* minAvgMaxRows_;
  StatsRowsModel* counts_;
  StatsRowsModel* hits_;
};

}  // namespace qv
