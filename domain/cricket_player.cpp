#include "domain/cricket_player.h"

#include "domain/cricket_game_score.h"
#include "domain/cricket_participant.h"
#include "domain/cricket_statistics.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

CricketPlayer::CricketPlayer() : CricketPlayer(Args{}) {}

CricketPlayer::CricketPlayer(Args args)
    : DomainValue(CricketPlayerData{
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return CricketGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return CricketGameStatistics(); }),
      }) {}

const auto& CricketPlayer::schema() {
  static const auto table = detail::schema<CricketPlayerData, Args>(
      kTypeId, &detail::ensureAll<ICricketParticipant, CricketGameScore, CricketGameStatistics>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

CricketPlayer CricketPlayer::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return CricketPlayer(std::move(args));
}

template class DomainValue<CricketPlayer, CricketPlayerData>;

CricketBot::CricketBot(Args args)
    : DomainValue(CricketBotData{
          .level = std::move(args.level).get(),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return CricketGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return CricketGameStatistics(); }),
      }) {}

const auto& CricketBot::schema() {
  static const auto table = detail::schema<CricketBotData, Args>(
      kTypeId, &detail::ensureAll<ICricketParticipant, CricketGameScore, CricketGameStatistics>,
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

CricketBot CricketBot::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return CricketBot(std::move(args));
}

template class DomainValue<CricketBot, CricketBotData>;

CricketTeam::CricketTeam() : CricketTeam(Args{}) {}

CricketTeam::CricketTeam(Args args)
    : DomainValue(CricketTeamData{
          .name = std::move(args.name).value_or(std::string()),
          .currentPlayerId = std::move(args.currentPlayerId).value_or(std::string()),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return CricketGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return CricketGameStatistics(); }),
          .players = std::move(args.players).value_or(std::vector<CricketPlayer>{}),
      }) {}

const auto& CricketTeam::schema() {
  static const auto table = detail::schema<CricketTeamData, Args>(
      kTypeId, &detail::ensureAll<ICricketParticipant, CricketGameScore, CricketGameStatistics, CricketPlayer>,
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

CricketTeam CricketTeam::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.currentPlayerId, copy.currentPlayerId);
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  detail::take(args.players, copy.players);
  return CricketTeam(std::move(args));
}

template class DomainValue<CricketTeam, CricketTeamData>;

}  // namespace qv
