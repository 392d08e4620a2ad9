#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qv {

// The participants of `game` in play order, as the match statistics routes take them: a std::vector of
// the game's participant type. `Game` is any family's game.
template <class Game>
QVariant statsParticipantsOf(const Game& game) {
  using Participant = typename std::decay_t<decltype(game->participants)>::value_type::second_type;
  std::vector<Participant> participants;
  participants.reserve(game->participants.size());
  for (const auto& [uid, participant] : game->participants) participants.push_back(participant);
  return QVariant::fromValue(participants);
}

// A set or leg in play of how many there are, as the match screens show it: "1/3".
inline QString ofHowMany(std::int64_t current, std::int64_t all) {
  return QStringLiteral("%1/%2").arg(current).arg(all);
}

// The named roles of every game's participant rows, read by the views the games share: the play
// order sheet's name, badges, tint and the figure beside it (`scoreText`, `scoreNote` below it).
inline QStringList participantRoles() {
  return {QStringLiteral("uid"),      QStringLiteral("name"),         QStringLiteral("color"),
          QStringLiteral("current"),  QStringLiteral("startedFirst"), QStringLiteral("scoreText"),
          QStringLiteral("scoreNote")};
}

// The team of `participant` as the team player selector shows it: its members in order (`uids`, and
// `labels`: the name, after ">" for the member who started first) and the index of the current one
// (the first when it is unknown); none for a participant that is not a team.
template <class Participant>
QVariant teamPlayersRow(const Participant* participant) {
  const auto* team = participant ? participant->team() : nullptr;
  if (team == nullptr) return {};
  QStringList uids;
  QStringList labels;
  int currentIndex = 0;
  for (const auto& member : (*team)->players) {
    if (member->uid == (*team)->currentPlayerId) currentIndex = int(uids.size());
    uids.append(QString::fromStdString(member->uid));
    labels.append((member->startedFirst ? QStringLiteral("> ") : QStringLiteral(" ")) +
                  QString::fromStdString(member->name));
  }
  return QVariantMap{{QStringLiteral("uids"), uids},
                     {QStringLiteral("labels"), labels},
                     {QStringLiteral("currentIndex"), currentIndex}};
}

}  // namespace qv
