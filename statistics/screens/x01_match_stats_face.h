#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <string>
#include <vector>

#include "domain/x01_participant.h"
#include "statistics/set_leg_choice.h"
#include "statistics/stats_enums.h"

namespace qv {

// What the X01 match statistics routes take: the participants of a match, or the players of one team,
// in the order their panels stand.
using X01StatsParticipants = std::vector<IX01Participant>;

// A panel's title: a bot of a known level shows its expected average after its name ("Bot (23)");
// anyone else shows the name.
std::string participantTitle(const IX01Participant& participant);

// One level (match, sets or legs) of the X01 match statistics page: the chosen group and the sets and
// legs each participant picked, and each panel's figures as texts. Choices live as long as the page.
// UI thread only.
class X01MatchStatsLevel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")
  Q_PROPERTY(int level READ level CONSTANT)
  Q_PROPERTY(int group READ group NOTIFY changed)
  Q_PROPERTY(QVariantList panels READ panels NOTIFY changed)

 public:
  X01MatchStatsLevel(DetailedGameStatistics level, std::shared_ptr<const X01StatsParticipants> participants,
                     QObject* parent = nullptr);

  int level() const { return int(level_); }
  int group() const { return int(group_); }
  // Per panel: uid, title, team, setKeys, currentSet, legKeys, currentLeg, rows ({labelKey, value}),
  // minAvgMaxRows ({labelKey, min, avg, max}) and counts ({label, count}).
  QVariantList panels() const;

  Q_INVOKABLE void chooseGroup(int group);
  Q_INVOKABLE void chooseSet(const QString& uid, const QString& key);
  Q_INVOKABLE void chooseLeg(const QString& uid, const QString& key);

 Q_SIGNALS:
  void changed();

 private:
  DetailedGameStatistics level_;
  std::shared_ptr<const X01StatsParticipants> participants_;
  std::vector<X01StatsPanelSource> sources_;
  X01StatsGroup group_ = X01StatsGroup::score;
  SetLegSelections<std::string> selections_;
};

// The X01 match statistics page: its three levels, kept for the page's lifetime, and the way to one
// team's players. UI thread only.
class X01MatchStatsFace : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")
  Q_PROPERTY(X01MatchStatsLevel* matchLevel READ matchLevel CONSTANT)
  Q_PROPERTY(X01MatchStatsLevel* setsLevel READ setsLevel CONSTANT)
  Q_PROPERTY(X01MatchStatsLevel* legsLevel READ legsLevel CONSTANT)

 public:
  explicit X01MatchStatsFace(X01StatsParticipants participants, QObject* parent = nullptr);

  X01MatchStatsLevel* matchLevel() const { return match_; }
  X01MatchStatsLevel* setsLevel() const { return sets_; }
  X01MatchStatsLevel* legsLevel() const { return legs_; }

  // The team's players as the team route's extra, after sending the team-statistics event; an empty
  // value for a uid that is no team here.
  Q_INVOKABLE QVariant openTeam(const QString& uid) const;

 private:
  std::shared_ptr<const X01StatsParticipants> participants_;
  X01MatchStatsLevel* match_;
  X01MatchStatsLevel* sets_;
  X01MatchStatsLevel* legs_;
};

}  // namespace qv
