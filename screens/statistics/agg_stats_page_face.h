#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <map>

#include "screens/statistics/agg_stats_route_args.h"
#include "statistics/date_range.h"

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

// The aggregated-statistics page for QML: the date range, the start score (of a game whose figures
// depend on it), the table or chart view and every figure, computed from the values the chooser handed
// over (nothing is read from the store). The game's own QML files show its two views over `view`.
// Starts on this month's range, the table view and start score 501, and sends the
// "agg_stats_view_changed" event for the table view.
class AggStatsPageFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the aggregated-statistics page route")
  Q_PROPERTY(QString gameType READ gameType CONSTANT)
  Q_PROPERTY(bool graphView READ graphView NOTIFY viewChanged)
  Q_PROPERTY(bool allSectionsExpanded READ allSectionsExpanded NOTIFY viewChanged)
  // The game's table and chart views: files of this module, each taking `view` (the game's own figures'
  // object, or this face).
  Q_PROPERTY(QString tablesPage READ tablesPage CONSTANT)
  Q_PROPERTY(QString chartsPage READ chartsPage CONSTANT)
  Q_PROPERTY(QObject* view READ view CONSTANT)
  Q_PROPERTY(bool byStartScore READ byStartScore CONSTANT)
  Q_PROPERTY(int startScore READ startScore WRITE setStartScore NOTIFY figuresChanged)
  Q_PROPERTY(QVariantList startScores READ startScores CONSTANT)
  Q_PROPERTY(int dateRangeType READ dateRangeType NOTIFY figuresChanged)
  Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY figuresChanged)
  Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY figuresChanged)
  // The game's table groups as L10n keys (Cricket's), and the one shown; it starts at the first on
  // every visit.
  Q_PROPERTY(QStringList groups READ groups CONSTANT)
  Q_PROPERTY(int group READ group WRITE setGroup NOTIFY figuresChanged)
  // A game shown in panels per participant (Cricket, Around the clock): {title, rows: [{labelKey, label,
  // value}], hits (Cricket's score group)}; a row's label is fixed text when labelKey is empty.
  Q_PROPERTY(QVariantList panels READ panels NOTIFY figuresChanged)
  // A game shown in chart sections (Cricket, Around the clock): the figures of one chart each
  // (chartFiguresMap) with its key and title.
  Q_PROPERTY(QVariantList chartSections READ chartSections NOTIFY figuresChanged)
  Q_PROPERTY(int participantCount READ participantCount CONSTANT)

 public:
  explicit AggStatsPageFace(AggStatsRouteArgs args, QObject* parent = nullptr);

  QString gameType() const;
  bool graphView() const { return graph_; }
  bool allSectionsExpanded() const { return allExpanded_; }
  QString tablesPage() const;
  QString chartsPage() const;
  QObject* view() const { return view_; }
  bool byStartScore() const;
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
  // Calls f(std::type_identity<Game>{}, the game's values) for the page's game.
  template <class F>
  decltype(auto) withGame(F&& f) const;
  void refreshView();

  AggStatsRouteArgs args_;
  QObject* view_ = this;
  bool graph_ = false;
  bool allExpanded_ = false;
  std::int64_t startScore_ = 501;
  DateRangeType rangeType_ = DateRangeType::thisMonth;
  DateRange range_;
  int group_ = 0;
};

}  // namespace qv
