/*
 * Supplies the construction, stored layout and copying of players, bots and teams for a family
 * traits struct. All three kinds follow one path: optional arguments are resolved to a full record
 * by the constructor, and the schema lists how record, arguments and stored keys correspond. A
 * copy reads the record back into arguments through that schema, overlays the permitted changes
 * and runs the constructor of the family's final class. A field added to a kind therefore has to
 * appear in its data struct, its Args, its constructor and its schema together.
 */
#pragma once

// Definitions of the participant kind templates; included only by the family sources that
// instantiate them.

#include <stdexcept>
#include <string>
#include <utility>

#include "domain/participant_kinds.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

// Delegates with nothing set, so even a default player gets a generated uid and a random colour
// rather than blank ones.
template <class F>
FamilyPlayer<F>::FamilyPlayer() : FamilyPlayer(Args{}) {}

// The designated initialisers must keep the order in which FamilyPlayerData declares its fields,
// or the code does not compile. Score and statistics are default-constructed from the family's own
// types when they are not given.
template <class F>
FamilyPlayer<F>::FamilyPlayer(Args args)
    : FamilyPlayer::DomainValue(FamilyPlayerData<F>{
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return typename F::Score(); }),
          .gameStatistics =
              detail::valueOr(std::move(args.gameStatistics), [&] { return typename F::Statistics(); }),
      }) {}

// Stored keys: names and order must never change.
template <class F>
const auto& FamilyPlayer<F>::schema() {
  using Data = FamilyPlayerData<F>;
  // Built on the first call and shared by later ones, once per family because each instantiation
  // has its own static. ensureAll is handed over as a function pointer and is not called at this
  // point.
  static const auto table = detail::schema<Data, Args>(
      kTypeId, &detail::ensureAll<typename F::Participant, typename F::Score, typename F::Statistics>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name), detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

template <class F>
typename F::Player FamilyPlayer<F>::copyWith(Copy copy) const {
  // Fills the arguments from this player first, so id, name, uid and colour reach the new player
  // unchanged; the constructor's generated uid and random colour are not wanted in a copy.
  auto args = detail::argsOf<Args>(schema(), this->data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return typename F::Player(std::move(args));
}

// The level is the one argument without a fallback, which is why a bot has no default constructor
// while players and teams do.
template <class F>
FamilyBot<F>::FamilyBot(Args args)
    : FamilyBot::DomainValue(FamilyBotData<F>{
          .level = std::move(args.level).get(),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return typename F::Score(); }),
          .gameStatistics =
              detail::valueOr(std::move(args.gameStatistics), [&] { return typename F::Statistics(); }),
      }) {}

// Stored keys: names and order must never change.
template <class F>
const auto& FamilyBot<F>::schema() {
  using Data = FamilyBotData<F>;
  // The level comes first here, as it does in FamilyBotData; the remaining keys follow the same
  // order as a player's.
  static const auto table = detail::schema<Data, Args>(
      kTypeId, &detail::ensureAll<typename F::Participant, typename F::Score, typename F::Statistics>,
      detail::field("level", &Data::level, &Args::level), detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name), detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

template <class F>
typename F::Bot FamilyBot<F>::withLevel(std::int64_t level) {
  // Both ends are allowed: 1 and 20 pass, while 0 and 21 throw.
  if (level < 1 || level > 20) throw std::out_of_range("no bot level " + std::to_string(level));
  // Level 7 gives the name "Bot Level 7". Everything else is left to the constructor, so the bot
  // has id 0, has not started first, and gets a generated uid and a random colour.
  return typename F::Bot(Args{.level = level, .name = "Bot Level " + std::to_string(level)});
}

// Copy offers no level or name, so a bot keeps both through every copy and they cannot drift
// apart.
template <class F>
typename F::Bot FamilyBot<F>::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), this->data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return typename F::Bot(std::move(args));
}

template <class F>
FamilyTeam<F>::FamilyTeam() : FamilyTeam(Args{}) {}

// A team's score is a TeamScore, not the Score its players use. An unset currentPlayerId becomes
// an empty string even when players are given; it is not taken from the first player.
template <class F>
FamilyTeam<F>::FamilyTeam(Args args)
    : FamilyTeam::DomainValue(FamilyTeamData<F>{
          .name = std::move(args.name).value_or(std::string()),
          .currentPlayerId = std::move(args.currentPlayerId).value_or(std::string()),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return typename F::TeamScore(); }),
          .gameStatistics =
              detail::valueOr(std::move(args.gameStatistics), [&] { return typename F::Statistics(); }),
          .players = std::move(args.players).value_or(std::vector<typename F::Player>{}),
      }) {}

// Stored keys: names and order must never change.
template <class F>
const auto& FamilyTeam<F>::schema() {
  using Data = FamilyTeamData<F>;
  // Unlike the player and bot tables, this one also names the Player type, since the players field
  // stores whole players inside the team.
  static const auto table = detail::schema<Data, Args>(
      kTypeId,
      &detail::ensureAll<typename F::Participant, typename F::TeamScore, typename F::Statistics,
                         typename F::Player>,
      detail::field("name", &Data::name, &Args::name),
      detail::field("currentPlayerId", &Data::currentPlayerId, &Args::currentPlayerId),
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics),
      detail::field("players", &Data::players, &Args::players));
  return table;
}

template <class F>
typename F::Team FamilyTeam<F>::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), this->data());
  // The current player and the player list are taken separately: a copy that passes only a new
  // list keeps the old currentPlayerId.
  detail::take(args.currentPlayerId, copy.currentPlayerId);
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  detail::take(args.players, copy.players);
  return typename F::Team(std::move(args));
}

}  // namespace qv
