#include "statistics/screens/cricket_match_stats_face.h"

#include "statistics/cricket_match_stats_sections.h"
#include "statistics/screens/stats_sections_variant.h"

namespace qv {
namespace {

// A chip's key as a set or leg number; anything else names no stored record.
std::int64_t keyNumber(const QString& key) {
  bool ok = false;
  const qint64 number = key.toLongLong(&ok);
  return ok ? number : -1;
}

}  // namespace

CricketMatchStatsLevel::CricketMatchStatsLevel(DetailedGameStatistics level,
                                               std::shared_ptr<const CricketStatsParticipants> participants,
                                               QObject* parent)
    : MatchStatsLevel(level, int(CricketStatsGroup::wins) + 1, parent), participants_(std::move(participants)) {}

QVariantList CricketMatchStatsLevel::panels() const {
  QVariantList out;
  const auto group = static_cast<CricketStatsGroup>(this->group());
  for (const auto& participant : *participants_) {
    const auto choice = cricketSetLegChoice(level_, participant.gameStatistics(), participant.uid(), selections_);
    const CricketStatistics record = cricketLevelRecord(level_, participant.gameStatistics(), choice);
    out.append(match_stats::withPanelHeader(cricketSectionsMap(cricketMatchStatsSections(group, record)),
                                            participant, participant.name(), choice));
  }
  return out;
}

void CricketMatchStatsLevel::chooseSet(const QString& uid, const QString& key) {
  selections_ = selections_.chooseSet(uid.toStdString(), keyNumber(key), level_);
  Q_EMIT changed();
}

void CricketMatchStatsLevel::chooseLeg(const QString& uid, const QString& key) {
  selections_ = selections_.chooseLeg(uid.toStdString(), keyNumber(key));
  Q_EMIT changed();
}

CricketMatchStatsFace::CricketMatchStatsFace(CricketStatsParticipants participants, QObject* parent)
    : MatchStatsFace("cricket", parent),
      participants_(std::make_shared<const CricketStatsParticipants>(std::move(participants))) {
  setLevels(new CricketMatchStatsLevel(DetailedGameStatistics::match, participants_, this),
            new CricketMatchStatsLevel(DetailedGameStatistics::sets, participants_, this),
            new CricketMatchStatsLevel(DetailedGameStatistics::legs, participants_, this));
}

QVariant CricketMatchStatsFace::teamPlayers(const std::string& uid) const {
  return match_stats::teamPlayersOf(*participants_, uid);
}

}  // namespace qv
