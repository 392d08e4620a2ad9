/*
 * Holds the part of a match statistics page that does not depend on the game. The templates in the
 * header supply panels, picks and team players through the virtual methods; `openTeam` uses the
 * last of these to open a team's page.
 */
#include "screens/statistics/match_stats_face.h"

#include "domain/value/enum_info.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"
#include "session/navigator.h"

namespace qv {

MatchStatsLevel::MatchStatsLevel(DetailedGameStatistics level, int groupCount, QObject* parent)
    : QObject(parent), level_(level), groupCount_(groupCount) {}

void MatchStatsLevel::chooseGroup(int group) {
  // `figures` casts the group to the game's enum unchecked, so a number out of range must stop
  // here.
  if (group < 0 || group >= groupCount_) return;
  group_ = group;
  Q_EMIT changed();
}

void MatchStatsLevel::chooseSet(const QString&, const QString&) {}
void MatchStatsLevel::chooseLeg(const QString&, const QString&) {}

MatchStatsFace::MatchStatsFace(std::string_view gameType, QObject* parent)
    : QObject(parent), gameType_(gameType) {}

// The derived constructor calls this once its participants exist; the levels are owned through
// their QObject parent.
void MatchStatsFace::setLevels(MatchStatsLevel* match, MatchStatsLevel* sets, MatchStatsLevel* legs) {
  match_ = match;
  sets_ = sets;
  legs_ = legs;
}

QVariant MatchStatsFace::teamPlayers(const std::string&) const { return {}; }

QVariant MatchStatsFace::openTeam(const QString& uid) const {
  QVariant players = teamPlayers(uid.toStdString());
  // Checked before the event, so a uid that is no team sends nothing.
  if (!players.isValid()) return {};
  analytics::logAnalyticsEvent(QLatin1String(analytics::kTeamPlayerStatsViewed),
                               {{QLatin1String(analytics::kGameTypeParameter),
                                 QString::fromLatin1(gameType_.data(), qsizetype(gameType_.size()))}});
  // With no current navigator the event is still sent and the players still returned.
  if (Navigator* navigator = Navigator::current())
    navigator->push(Place::teamStats, tryEnumFromName<GameType>(gameType_), players);
  return players;
}

}  // namespace qv
