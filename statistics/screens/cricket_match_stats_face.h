#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

#include "domain/cricket_participant.h"
#include "statistics/screens/match_stats_face.h"

namespace qv {

// What the Cricket match statistics routes take: the participants of a match, or the players of one
// team, in the order their panels stand.
using CricketStatsParticipants = std::vector<ICricketParticipant>;

// One level of the Cricket match statistics page. UI thread only.
class CricketMatchStatsLevel : public MatchStatsLevel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")

 public:
  CricketMatchStatsLevel(DetailedGameStatistics level,
                         std::shared_ptr<const CricketStatsParticipants> participants, QObject* parent = nullptr);

  // Besides the header fields: rows ({labelKey, value}) and hits ({label, labelKey, singles, doubles,
  // trebles, total, darts, score}), labelKey set on the total row only.
  QVariantList panels() const override;
  void chooseSet(const QString& uid, const QString& key) override;
  void chooseLeg(const QString& uid, const QString& key) override;

 private:
  std::shared_ptr<const CricketStatsParticipants> participants_;
  SetLegSelections<std::int64_t> selections_;
};

// The Cricket match statistics page. UI thread only.
class CricketMatchStatsFace : public MatchStatsFace {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its route")

 public:
  explicit CricketMatchStatsFace(CricketStatsParticipants participants, QObject* parent = nullptr);

 protected:
  QVariant teamPlayers(const std::string& uid) const override;

 private:
  std::shared_ptr<const CricketStatsParticipants> participants_;
};

}  // namespace qv
