/*
 * Builds the X01 match statistics panels for QML, one per participant, at three levels that share
 * one constant participant list. A level holds the chosen group and the set and leg picks; panels
 * computes everything anew from them on each read, so the choose methods only replace state and
 * emit changed. For each panel the choice is resolved first, then the record is fetched by it,
 * then the sections are made from the record.
 */
#include "statistics/screens/x01_match_stats_face.h"

#include <QVariantMap>
#include <cmath>
#include <stdexcept>

#include "engines/bot/x01_bot_skill.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_events.h"
#include "statistics/screens/stats_sections_variant.h"

namespace qv {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

QStringList texts(const std::vector<std::string>& values) {
  QStringList out;
  for (const auto& value : values) out << text(value);
  return out;
}

}  // namespace

std::string participantTitle(const IX01Participant& participant) {
  if (const X01Bot* bot = participant.bot()) {
    const std::int64_t level = (*bot)->level;
    // The range check comes before the cast to int and the skill lookup; a bot of any other level
    // is shown by its name alone.
    if (level >= kMinBotLevel && level <= kMaxBotLevel) {
      const double average = x01BotSkill(static_cast<int>(level)).expectedAverage;
      // The average is cut, not rounded: 23.9 shows as "Bot (23)".
      return participant.name() + " (" + std::to_string(static_cast<std::int64_t>(std::trunc(average))) + ")";
    }
  }
  return participant.name();
}

X01MatchStatsLevel::X01MatchStatsLevel(DetailedGameStatistics level,
                                       std::shared_ptr<const X01StatsParticipants> participants,
                                       QObject* parent)
    : QObject(parent), level_(level), participants_(std::move(participants)) {
  // Each panel's choice needs the statistics of all participants, so they are gathered once; the
  // list is const and cannot change later.
  for (const auto& participant : *participants_) {
    sources_.push_back({participant.uid(), participant.gameStatistics()});
  }
}

QVariantList X01MatchStatsLevel::panels() const {
  QVariantList out;
  for (const auto& participant : *participants_) {
    // A pick that is not on offer is replaced in the choice only; selections_ keeps it.
    const SetLegChoice<std::string> choice =
        x01SetLegChoice(level_, sources_, participant.uid(), selections_);
    const X01Statistics record = x01LevelRecord(level_, participant.gameStatistics(), choice);
    QVariantMap panel = statsSectionsMap(x01MatchStatsSections(group_, record));
    panel.insert(QStringLiteral("uid"), text(participant.uid()));
    panel.insert(QStringLiteral("title"), text(participantTitle(participant)));
    panel.insert(QStringLiteral("team"), participant.isTeam());
    panel.insert(QStringLiteral("setKeys"), texts(choice.setKeys));
    panel.insert(QStringLiteral("currentSet"), text(choice.currentSet));
    panel.insert(QStringLiteral("legKeys"), texts(choice.legKeys));
    panel.insert(QStringLiteral("currentLeg"), text(choice.currentLeg));
    out.append(panel);
  }
  return out;
}

void X01MatchStatsLevel::chooseGroup(int group) {
  // wins is the highest group accepted, so an enumerator added after it also needs this bound
  // moved. A refused value emits nothing.
  if (group < 0 || group > int(X01StatsGroup::wins)) return;
  group_ = static_cast<X01StatsGroup>(group);
  Q_EMIT changed();
}

void X01MatchStatsLevel::chooseSet(const QString& uid, const QString& key) {
  // chooseSet returns the new selections, which have to be assigned back. The key is not checked
  // here, since panels falls back to an offered set.
  selections_ = selections_.chooseSet(uid.toStdString(), key.toStdString(), level_);
  Q_EMIT changed();
}

void X01MatchStatsLevel::chooseLeg(const QString& uid, const QString& key) {
  selections_ = selections_.chooseLeg(uid.toStdString(), key.toStdString());
  Q_EMIT changed();
}

// participants_ is declared before the levels, so it is filled when they take their share. The
// levels are children of the face and are deleted with it.
X01MatchStatsFace::X01MatchStatsFace(X01StatsParticipants participants, QObject* parent)
    : QObject(parent),
      participants_(std::make_shared<const X01StatsParticipants>(std::move(participants))),
      match_(new X01MatchStatsLevel(DetailedGameStatistics::match, participants_, this)),
      sets_(new X01MatchStatsLevel(DetailedGameStatistics::sets, participants_, this)),
      legs_(new X01MatchStatsLevel(DetailedGameStatistics::legs, participants_, this)) {}

QVariant X01MatchStatsFace::openTeam(const QString& uid) const {
  for (const auto& participant : *participants_) {
    const X01Team* team = participant.team();
    // A single player with this uid is passed over, and the event is sent only once a team is
    // found.
    if (!team || participant.uid() != uid.toStdString()) continue;
    analytics::logAnalyticsEvent(QLatin1String(analytics::kTeamPlayerStatsViewed),
                                 {{QLatin1String(analytics::kGameTypeParameter), QStringLiteral("x01")}});
    X01StatsParticipants members((*team)->players.begin(), (*team)->players.end());
    return QVariant::fromValue(members);
  }
  return {};
}

}  // namespace qv
