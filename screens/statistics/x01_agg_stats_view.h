#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <cstdint>
#include <vector>

#include "screens/statistics/agg_stats_chart_figures.h"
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
  Q_PROPERTY(int participantCount READ participantCount NOTIFY changed)

 public:
  explicit X01AggStatsView(QObject* parent = nullptr);

  void setInputs(std::vector<X01AggStatsValue> participants, std::int64_t startScore, DateRange range);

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

// The chart cards of a view for its min/avg/max component, kept current as the view's inputs change.
class X01ChartCardsModel : public ChartListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(X01AggStatsView* view READ view WRITE setView NOTIFY viewChanged)
  Q_PROPERTY(int minAvgMaxType READ minAvgMaxType WRITE setMinAvgMaxType NOTIFY minAvgMaxTypeChanged)

 public:
  using ChartListModel::ChartListModel;

  X01AggStatsView* view() const { return view_; }
  void setView(X01AggStatsView* view);
  int minAvgMaxType() const { return minAvgMaxType_; }
  void setMinAvgMaxType(int type);

 Q_SIGNALS:
  void viewChanged();
  void minAvgMaxTypeChanged();

 private:
  void refresh();
  QPointer<X01AggStatsView> view_;
  int minAvgMaxType_ = 1;
};

}  // namespace qv
