#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <map>

#include "statistics/date_range.h"
#include "screens/statistics/agg_stats_route_args.h"
#include "screens/statistics/x01_agg_stats_view.h"

namespace qv {

// The open-or-closed flag of one chart section, kept in the process-wide registry of its game type
// under its key ("0-hitRate"). The registry holds it weakly: a section that is gone is skipped.
class ChartSectionState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString gameType READ gameType WRITE setGameType NOTIFY keyChanged)
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)

 public:
  using QObject::QObject;
  QString gameType() const { return gameType_; }
  void setGameType(const QString& gameType);
  QString key() const { return key_; }
  void setKey(const QString& key);
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);

  // Opens or closes every section of a game type that is still there; returns how many it set.
  static int setAll(const QString& gameType, bool expanded);

 Q_SIGNALS:
  void keyChanged();
  void expandedChanged();

 private:
  void enrol();
  QString gameType_;
  QString key_;
  bool expanded_ = false;
};

// The aggregated-statistics page for QML: the date range, the X01 start score, the table or chart
// view and every figure, computed from the values the chooser handed over (nothing is read from the
// store). Starts on this month's range, the table view and start score 501, and sends the
// "agg_stats_view_changed" event for the table view.
class AggStatsPageFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the aggregated-statistics page route")
  Q_PROPERTY(QString gameType READ gameType CONSTANT)
  Q_PROPERTY(bool graphView READ graphView NOTIFY viewChanged)
  Q_PROPERTY(bool allSectionsExpanded READ allSectionsExpanded NOTIFY viewChanged)
  Q_PROPERTY(int startScore READ startScore WRITE setStartScore NOTIFY figuresChanged)
  Q_PROPERTY(QVariantList startScores READ startScores CONSTANT)
  Q_PROPERTY(int dateRangeType READ dateRangeType NOTIFY figuresChanged)
  Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY figuresChanged)
  Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY figuresChanged)
  // Cricket's table groups as L10n keys, and the one shown; it starts at score on every visit.
  Q_PROPERTY(QStringList groups READ groups CONSTANT)
  Q_PROPERTY(int group READ group WRITE setGroup NOTIFY figuresChanged)
  // Cricket and Around the clock, one panel per participant: {title, rows: [{labelKey, label, value}],
  // hits (Cricket's score group)}; a row's label is fixed text when labelKey is empty. X01's panels come
  // with its own view.
  Q_PROPERTY(QVariantList panels READ panels NOTIFY figuresChanged)
  // Cricket and Around the clock: {key, title, percent, series: [{name, color, points: [{x, y}]}]},
  // x in milliseconds since the epoch. X01's cards come with their own view.
  Q_PROPERTY(QVariantList chartSections READ chartSections NOTIFY figuresChanged)
  Q_PROPERTY(int participantCount READ participantCount CONSTANT)
  // X01's panels and chart cards over the chosen participants, start score and range.
  Q_PROPERTY(X01AggStatsView* x01View READ x01View CONSTANT)

 public:
  explicit AggStatsPageFace(AggStatsRouteArgs args, QObject* parent = nullptr);

  QString gameType() const;
  bool graphView() const { return graph_; }
  bool allSectionsExpanded() const { return allExpanded_; }
  int startScore() const { return int(startScore_); }
  void setStartScore(int score);
  QVariantList startScores() const;
  int dateRangeType() const { return int(rangeType_); }
  QDate rangeStart() const;
  QDate rangeEnd() const;
  QStringList groups() const;
  int group() const { return group_; }
  void setGroup(int group);
  QVariantList panels() const;
  QVariantList chartSections() const;
  int participantCount() const;
  const DateRange& range() const { return range_; }
  X01AggStatsView* x01View() const { return x01View_; }

  // A range type other than custom: its bounds from today.
  Q_INVOKABLE void chooseRange(int type);
  // A range of the user's own; an invalid end takes the start.
  Q_INVOKABLE void setCustomRange(const QDate& start, const QDate& end);
  Q_INVOKABLE void toggleStatsView();
  Q_INVOKABLE void toggleAllSections();

 Q_SIGNALS:
  void viewChanged();
  void figuresChanged();

 private:
  void refreshX01View();

  AggStatsRouteArgs args_;
  X01AggStatsView* x01View_ = nullptr;
  bool graph_ = false;
  bool allExpanded_ = false;
  std::int64_t startScore_ = 501;
  DateRangeType rangeType_ = DateRangeType::thisMonth;
  DateRange range_;
  int group_ = 0;
};

}  // namespace qv
