#pragma once

#include <QString>
#include <QVariant>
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

// The team of `participant` as the team player selector shows it: its members in order (uid, name,
// startedFirst) and the current one; none for a participant that is not a team.
template <class Participant>
QVariant teamPlayersRow(const Participant* participant) {
  const auto* team = participant ? participant->team() : nullptr;
  if (team == nullptr) return {};
  QVariantList players;
  for (const auto& member : (*team)->players) {
    players.append(QVariantMap{{QStringLiteral("uid"), QString::fromStdString(member->uid)},
                               {QStringLiteral("name"), QString::fromStdString(member->name)},
                               {QStringLiteral("startedFirst"), member->startedFirst}});
  }
  return QVariantMap{{QStringLiteral("players"), players},
                     {QStringLiteral("currentPlayerId"), QString::fromStdString((*team)->currentPlayerId)}};
}

}  // namespace qv
