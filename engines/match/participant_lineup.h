#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "domain/player.h"
#include "domain/statistics_participants.h"
#include "domain/team.h"
#include "domain/value/color.h"
#include "engines/match/match_flow.h"

namespace qv {

// The line-up of a match in any game family: kept players and teams turned into the family's
// participants, the limits of a line-up, the newcomers of a rematch and the reset at a match start.
// Templates over the family's participant interface `P` (a ParticipantVariant); pure functions.

// What a participant chooser hands over: a kept player or team, or a ready participant.
template <class P>
using ParticipantChoice = std::variant<Player, Team, P>;

template <class P>
std::string choiceUid(const ParticipantChoice<P>& choice) {
  return std::visit(
      [](const auto& c) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(c)>, P>) {
          return c.uid();
        } else {
          return c->uid;
        }
      },
      choice);
}

// A kept player as the family's player: its id, uid, name and colour, nothing played.
template <class P>
typename ParticipantKinds<P>::Player familyPlayerFrom(const Player& player) {
  using FamilyPlayerT = typename ParticipantKinds<P>::Player;
  return FamilyPlayerT(typename FamilyPlayerT::Args{
      .id = player->id, .name = player->name, .uid = player->uid, .color = player->color});
}

// The participant a choice stands for. A kept team keeps its id, uid, name and colour, its players
// become members in order and its first member throws first. Throws std::invalid_argument for a
// kept team without players.
template <class P>
P participantFrom(const ParticipantChoice<P>& choice) {
  using TeamT = typename ParticipantKinds<P>::Team;
  if (const auto* player = std::get_if<Player>(&choice)) return P(familyPlayerFrom<P>(*player));
  if (const auto* team = std::get_if<Team>(&choice)) {
    if ((*team)->players.empty()) throw std::invalid_argument("team " + (*team)->name + " has no players");
    std::vector<typename ParticipantKinds<P>::Player> members;
    for (const Player& player : (*team)->players) members.push_back(familyPlayerFrom<P>(player));
    return P(TeamT(typename TeamT::Args{.name = (*team)->name,
                                        .currentPlayerId = members.front()->uid,
                                        .id = (*team)->id,
                                        .uid = (*team)->uid,
                                        .color = (*team)->color,
                                        .players = members}));
  }
  return std::get<P>(choice);
}

// The choices put into the line-up in order: an uid already there keeps its place, a new one goes
// last, and a bot replaces every bot taken before (one bot per game). With `limit`, a new uid that
// finds the line-up full is dropped together with every later choice.
template <class P>
ParticipantMap<P> withParticipantsAdded(ParticipantMap<P> participants,
                                        const std::vector<ParticipantChoice<P>>& choices,
                                        std::optional<std::size_t> limit) {
  for (const auto& choice : choices) {
    const std::string uid = choiceUid<P>(choice);
    if (limit && participants.size() >= *limit && !participants.contains(uid)) break;
    P participant = participantFrom<P>(choice);
    if (participant.isBot()) {
      for (const auto& key : participants.keys()) {
        if (participants.at(key).isBot()) participants.remove(key);
      }
    }
    participants.set(uid, std::move(participant));
  }
  return participants;
}

// The line-up built from `participants` in their order, keyed by uid.
template <class P>
ParticipantMap<P> lineupOf(const std::vector<P>& participants) {
  ParticipantMap<P> map;
  for (const auto& participant : participants) map.set(participant.uid(), participant);
  return map;
}

// Whether a rematch newcomer keeps the old colour (X01, Around the clock) or draws a new one (Cricket).
enum class NewcomerColor { kept, fresh };

// The same participant as a newcomer: id 0, nothing played, keeping its uid, name, level and
// members. Throws std::invalid_argument for a team without members.
template <class P>
P newcomer(const P& participant, NewcomerColor colorRule) {
  using Kinds = ParticipantKinds<P>;
  using PlayerT = typename Kinds::Player;
  using BotT = typename Kinds::Bot;
  using TeamT = typename Kinds::Team;
  const auto colorOf = [colorRule](Color old) {
    return colorRule == NewcomerColor::kept ? old : randomParticipantColor();
  };
  if (const BotT* bot = participant.bot()) {
    return P(BotT(typename BotT::Args{
        .level = (*bot)->level, .name = (*bot)->name, .uid = (*bot)->uid, .color = colorOf((*bot)->color)}));
  }
  if (const TeamT* team = participant.team()) {
    if ((*team)->players.empty()) throw std::invalid_argument("team " + (*team)->name + " has no players");
    std::vector<PlayerT> members;
    for (const PlayerT& member : (*team)->players) {
      members.push_back(PlayerT(
          typename PlayerT::Args{.name = member->name, .uid = member->uid, .color = colorOf(member->color)}));
    }
    return P(TeamT(typename TeamT::Args{.name = (*team)->name,
                                        .currentPlayerId = members.front()->uid,
                                        .uid = (*team)->uid,
                                        .color = colorOf((*team)->color),
                                        .players = members}));
  }
  const PlayerT& player = *participant.player();
  return P(PlayerT(
      typename PlayerT::Args{.name = player->name, .uid = player->uid, .color = colorOf(player->color)}));
}

// The state a participant starts a match in: the fresh scores the family makes (`makeScore` for a
// player, bot or member, `makeTeamScore` for a team), fresh statistics, startedFirst as `isFirst`;
// in a team the first member starts and throws first.
template <class P, class MakeScore, class MakeTeamScore>
P resetForMatch(const P& participant, bool isFirst, MakeScore makeScore, MakeTeamScore makeTeamScore) {
  using Kinds = ParticipantKinds<P>;
  using Statistics = typename Kinds::Family::Statistics;
  if (const auto* team = participant.team()) {
    std::vector<typename Kinds::Player> members;
    for (std::size_t i = 0; i < (*team)->players.size(); ++i) {
      members.push_back((*team)->players[i].copyWith(
          {.startedFirst = i == 0, .gameScore = makeScore(), .gameStatistics = Statistics()}));
    }
    return P(team->copyWith({.currentPlayerId = members.empty() ? std::string() : members.front()->uid,
                             .startedFirst = isFirst,
                             .gameScore = makeTeamScore(),
                             .gameStatistics = Statistics(),
                             .players = members}));
  }
  return std::visit(
      [&](const auto& kind) -> P {
        if constexpr (std::is_same_v<std::decay_t<decltype(kind)>, typename Kinds::Team>) {
          throw std::logic_error("unreachable: teams are reset above");
        } else {
          return P(kind.copyWith(
              {.startedFirst = isFirst, .gameScore = makeScore(), .gameStatistics = Statistics()}));
        }
      },
      participant.kind());
}

// Every participant reset for a match start (see resetForMatch); the first in play order starts.
template <class P, class MakeScore, class MakeTeamScore>
ParticipantMap<P> lineupResetForMatch(const ParticipantMap<P>& participants, MakeScore makeScore,
                                      MakeTeamScore makeTeamScore) {
  ParticipantMap<P> reset;
  for (const auto& [uid, participant] : participants) {
    reset.set(uid, resetForMatch(participant, reset.empty(), makeScore, makeTeamScore));
  }
  return reset;
}

}  // namespace qv
