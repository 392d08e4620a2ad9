#include "domain/atc_player.h"

#include "domain/atc_participant.h"
#include "domain/atc_score.h"
#include "domain/atc_statistics.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

AtcPlayer::AtcPlayer() : AtcPlayer(Args{}) {}

AtcPlayer::AtcPlayer(Args args)
    : DomainValue(AtcPlayerData{
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return AtcGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return AtcGameStatistics(); }),
      }) {}

const auto& AtcPlayer::schema() {
  static const auto table = detail::schema<AtcPlayerData, Args>(
      kTypeId, &detail::ensureAll<IAtcParticipant, AtcGameScore, AtcGameStatistics>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("startedFirst", &Data::startedFirst, &Args::startedFirst),
      detail::field("name", &Data::name, &Args::name),
      detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color),
      detail::field("gameScore", &Data::gameScore, &Args::gameScore),
      detail::field("gameStatistics", &Data::gameStatistics, &Args::gameStatistics));
  return table;
}

AtcPlayer AtcPlayer::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return AtcPlayer(std::move(args));
}

template class DomainValue<AtcPlayer, AtcPlayerData>;

AtcBot::AtcBot(Args args)
    : DomainValue(AtcBotData{
          .level = std::move(args.level).get(),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .name = std::move(args.name).value_or(std::string()),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return AtcGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return AtcGameStatistics(); }),
      }) {}

const auto& AtcBot::schema() {
  static const auto table = detail::schema<AtcBotData, Args>(
      kTypeId, &detail::ensureAll<IAtcParticipant, AtcGameScore, AtcGameStatistics>,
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

AtcBot AtcBot::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  return AtcBot(std::move(args));
}

template class DomainValue<AtcBot, AtcBotData>;

AtcTeam::AtcTeam() : AtcTeam(Args{}) {}

AtcTeam::AtcTeam(Args args)
    : DomainValue(AtcTeamData{
          .name = std::move(args.name).value_or(std::string()),
          .currentPlayerId = std::move(args.currentPlayerId).value_or(std::string()),
          .id = args.id.value_or(0),
          .startedFirst = args.startedFirst.value_or(false),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
          .gameScore = detail::valueOr(std::move(args.gameScore), [&] { return AtcGameScore(); }),
          .gameStatistics = detail::valueOr(std::move(args.gameStatistics), [&] { return AtcGameStatistics(); }),
          .players = std::move(args.players).value_or(std::vector<AtcPlayer>{}),
      }) {}

const auto& AtcTeam::schema() {
  static const auto table = detail::schema<AtcTeamData, Args>(
      kTypeId, &detail::ensureAll<IAtcParticipant, AtcGameScore, AtcGameStatistics, AtcPlayer>,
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

AtcTeam AtcTeam::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.currentPlayerId, copy.currentPlayerId);
  detail::take(args.startedFirst, copy.startedFirst);
  detail::take(args.gameScore, copy.gameScore);
  detail::take(args.gameStatistics, copy.gameStatistics);
  detail::take(args.players, copy.players);
  return AtcTeam(std::move(args));
}

template class DomainValue<AtcTeam, AtcTeamData>;

}  // namespace qv
