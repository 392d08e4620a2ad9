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
#include "statistics/screens/match_stats_face.h"
#include "statistics/set_leg_choice.h"
#include "statistics/stats_enums.h"

namespace qv {

// What the X01 match statistics routes take: the participants of a match, or the players of one team,
// in the order their panels stand.
using X01StatsParticipants = std::vector<IX01Participant>;

// A panel's title: a bot of a known level shows its expected average after its name ("Bot (23)");
// anyone else shows the name.
std::string participantTitle(const IX01Participant& participant);

// One level of the X01 match statistics page: the sets and legs each participant picked and each
// panel's figures as texts. UI thread only.
class X01MatchStatsLevel : public MatchStatsLevel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")

 public:
  X01MatchStatsLevel(DetailedGameStatistics level, std::shared_ptr<const X01StatsParticipants> participants,
                     QObject* parent = nullptr);

  // Besides the header fields: rows ({labelKey, value}), minAvgMaxRows ({labelKey, min, avg, max}) and
  // counts ({label, count}).
  QVariantList panels() const override;
  void chooseSet(const QString& uid, const QString& key) override;
  void chooseLeg(const QString& uid, const QString& key) override;

 private:
  std::shared_ptr<const X01StatsParticipants> participants_;
  std::vector<X01StatsPanelSource> sources_;
  SetLegSelections<std::string> selections_;
};

// The X01 match statistics page. UI thread only.
class X01MatchStatsFace : public MatchStatsFace {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")

 public:
  explicit X01MatchStatsFace(X01StatsParticipants participants, QObject* parent = nullptr);

 protected:
  QVariant teamPlayers(const std::string& uid) const override;

 private:
  std::shared_ptr<const X01StatsParticipants> participants_;
};

}  // namespace qv
