#include "domain/x01_player.h"

#include <stdexcept>
#include <string>

#include "domain/value/domain_value_impl.h"
#include "domain/x01_game_score.h"
#include "domain/x01_game_statistics.h"
#include "domain/x01_participant.h"

namespace qv {

X01Player::X01Player() : X01Player(Args{}) {}

X01Player::X01Player(Args args)
    : DomainValue(X01PlayerData{
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return X01GameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return X01GameStatistics(); }),
      }) {}

const auto& X01Player::schema() {
  static const auto table = detail::schema<X01PlayerData, Args>(
      kTypeId, &detail::ensureAll<IX01Participant, X01GameScore, X01GameStatistics>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

X01Player X01Player::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return X01Player(std::move(args));
}

template class DomainValue<X01Player, X01PlayerData>;

X01Bot::X01Bot(Args args)
    : DomainValue(X01BotData{
          .level = std::move(args.level).get(),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return X01GameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return X01GameStatistics(); }),
      }) {}

X01Bot X01Bot::withLevel(std::int64_t level) {
  if (level < 1 || level > 20) throw std::out_of_range("no bot level " + std::to_string(level));
  return X01Bot(Args{.level = level, .name = "Bot Level " + std::to_string(level)});
}

const auto& X01Bot::schema() {
  static const auto table = detail::schema<X01BotData, Args>(
      kTypeId, &detail::ensureAll<IX01Participant, X01GameScore, X01GameStatistics>,
      detail::field("level", &Data::level, &Args::level),
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

X01Bot X01Bot::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return X01Bot(std::move(args));
}

template class DomainValue<X01Bot, X01BotData>;

X01Team::X01Team() : X01Team(Args{}) {}

X01Team::X01Team(Args args)
    : DomainValue(X01TeamData{
          .name = std::move(args.name).value_or(std::string()),
          .currentPlayerId = std::move(args.currentPlayerId).value_or(std::string()),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return X01TeamGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return X01GameStatistics(); }),
          .players = std::move(args.players).value_or(std::vector<X01Player>{}),
      }) {}

const auto& X01Team::schema() {
  static const auto table = detail::schema<X01TeamData, Args>(
      kTypeId, &detail::ensureAll<IX01Participant, X01TeamGameScore, X01GameStatistics, X01Player>,
      detail::field("name", &Data::name, &Args::name),
      detail::field("currentPlayerId", &Data::currentPlayerId, &Args::currentPlayerId),
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics),
      detail::field("players", &Data::players, &Args::players));
  return table;
}

X01Team X01Team::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.currentPlayerId, copy.currentPlayerId);
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  detail::take(args.players, copy.players);
  return X01Team(std::move(args));
}

template class DomainValue<X01Team, X01TeamData>;

}  // namespace qv
