#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "statistics/agg_stats_value.h"
#include "statistics/date_range.h"

namespace qv {

// The X01 figures of the aggregated statistics page for its chosen participants, start score and date
// range: the thirteen chart cards and the participants' panels, computed from the rows on request. The
// views keep their own choices (the min/avg/max component, the group) and ask again when `changed`
// says the inputs are new. UI thread only.
class X01AggStatsView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the aggregated statistics page")
  Q_PROPERTY(QDateTime rangeStart READ rangeStart NOTIFY changed)
  Q_PROPERTY(QDateTime rangeEnd READ rangeEnd NOTIFY changed)
  Q_PROPERTY(int participantCount READ participantCount NOTIFY changed)

 public:
  explicit X01AggStatsView(QObject* parent = nullptr);

  void setInputs(std::vector<X01AggStatsValue> participants, std::int64_t startScore, DateRange range);

  QDateTime rangeStart() const;
  QDateTime rangeEnd() const;
  int participantCount() const { return int(participants_.size()); }

  // Per card, in card order: the figures of its chart (chartFiguresMap) with its key ("0-gamesPlayed"),
  // field, titleKey and minAvgMax (shows the chooser). `component` is a MinAvgMaxType.
  Q_INVOKABLE QVariantList chartCards(int component) const;
  // Per participant: title, rows, minAvgMaxRows and counts, as the match statistics panels take them.
  Q_INVOKABLE QVariantList panels(int group) const;

 Q_SIGNALS:
  void changed();

 private:
  std::vector<X01AggStatsValue> participants_;
  std::int64_t startScore_ = 501;
  DateRange range_;
};

// The chart cards of a view as a list for a Repeater, with the roles key, titleKey, minAvgMax and
// figures (the card's whole entry of chartCards). New inputs or another min/avg/max component change
// the cards' figures in place, so cards that are open stay open.
class X01ChartCardsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(X01AggStatsView* view READ view WRITE setView NOTIFY viewChanged)
  Q_PROPERTY(int minAvgMaxType READ minAvgMaxType WRITE setMinAvgMaxType NOTIFY minAvgMaxTypeChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { Key = Qt::UserRole + 1, TitleKey, MinAvgMax, Figures };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  X01AggStatsView* view() const { return view_; }
  void setView(X01AggStatsView* view);
  int minAvgMaxType() const { return minAvgMaxType_; }
  void setMinAvgMaxType(int type);
  int count() const { return int(cards_.size()); }

 Q_SIGNALS:
  void viewChanged();
  void minAvgMaxTypeChanged();
  void countChanged();

 private:
  void refresh();
  QPointer<X01AggStatsView> view_;
  int minAvgMaxType_ = 1;
  QVariantList cards_;
};

}  // namespace qv
