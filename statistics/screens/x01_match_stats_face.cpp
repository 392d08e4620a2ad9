#include "statistics/screens/x01_match_stats_face.h"

#include <QVariantMap>
#include <cmath>
#include <stdexcept>

#include "engines/bot/x01_bot_skill.h"
#include "statistics/screens/stats_sections_variant.h"

namespace qv {

std::string participantTitle(const IX01Participant& participant) {
  if (const X01Bot* bot = participant.bot()) {
    const std::int64_t level = (*bot)->level;
    if (level >= kMinBotLevel && level <= kMaxBotLevel) {
      const double average = x01BotSkill(static_cast<int>(level)).expectedAverage;
      return participant.name() + " (" + std::to_string(static_cast<std::int64_t>(std::trunc(average))) + ")";
    }
  }
  return participant.name();
}

X01MatchStatsLevel::X01MatchStatsLevel(DetailedGameStatistics level,
                                       std::shared_ptr<const X01StatsParticipants> participants,
                                       QObject* parent)
    : MatchStatsLevel(level, int(X01StatsGroup::wins) + 1, parent), participants_(std::move(participants)) {
  for (const auto& participant : *participants_) {
    sources_.push_back({participant.uid(), participant.gameStatistics()});
  }
}

QVariantList X01MatchStatsLevel::panels() const {
  QVariantList out;
  const auto group = static_cast<X01StatsGroup>(this->group());
  for (const auto& participant : *participants_) {
    const SetLegChoice<std::string> choice =
        x01SetLegChoice(level_, sources_, participant.uid(), selections_);
    const X01Statistics record = x01LevelRecord(level_, participant.gameStatistics(), choice);
    out.append(match_stats::withPanelHeader(statsSectionsMap(x01MatchStatsSections(group, record)), participant,
                                            participantTitle(participant), choice));
  }
  return out;
}

void X01MatchStatsLevel::chooseSet(const QString& uid, const QString& key) {
  selections_ = selections_.chooseSet(uid.toStdString(), key.toStdString(), level_);
  Q_EMIT changed();
}

void X01MatchStatsLevel::chooseLeg(const QString& uid, const QString& key) {
  selections_ = selections_.chooseLeg(uid.toStdString(), key.toStdString());
  Q_EMIT changed();
}

X01MatchStatsFace::X01MatchStatsFace(X01StatsParticipants participants, QObject* parent)
    : MatchStatsFace("x01", parent),
      participants_(std::make_shared<const X01StatsParticipants>(std::move(participants))) {
  setLevels(new X01MatchStatsLevel(DetailedGameStatistics::match, participants_, this),
            new X01MatchStatsLevel(DetailedGameStatistics::sets, participants_, this),
            new X01MatchStatsLevel(DetailedGameStatistics::legs, participants_, this));
}

QVariant X01MatchStatsFace::teamPlayers(const std::string& uid) const {
  return match_stats::teamPlayersOf(*participants_, uid);
}

}  // namespace qv
