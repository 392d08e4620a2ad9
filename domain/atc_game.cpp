#include "domain/atc_game.h"

#include "domain/atc_game_settings.h"
#include "domain/atc_participant.h"
#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

AtcGame::AtcGame() : AtcGame(Args{}) {}

AtcGame::AtcGame(Args args)
    : DomainValue(AtcGameData{
          .id = args.id.value_or(0),
          .currentParticipantId = detail::valueOr(std::move(args.currentParticipantId), [&] { return detail::firstKeyOr(args.participants); }),
          .viewParticipantId = detail::valueOr(std::move(args.viewParticipantId), [&] { return detail::firstKeyOr(args.participants); }),
          .status = args.status.value_or(GameStatus::notStarted),
          .participants = std::move(args.participants).value_or(OrderedMap<std::string, IAtcParticipant>{}),
          .winner = std::move(args.winner),
          .settings = detail::valueOr(std::move(args.settings), [&] { return AtcGameSettings(); }),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& AtcGame::schema() {
  static const auto table = detail::schema<AtcGameData, Args>(
      kTypeId, &detail::ensureAll<GameStatus, IAtcParticipant, AtcGameSettings>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("currentParticipantId", &Data::currentParticipantId, &Args::currentParticipantId),
      detail::field("viewParticipantId", &Data::viewParticipantId, &Args::viewParticipantId),
      detail::field("status", &Data::status, &Args::status),
      detail::field("participants", &Data::participants, &Args::participants),
      detail::field("winner", &Data::winner, &Args::winner),
      detail::field("settings", &Data::settings, &Args::settings),
      detail::field("date", &Data::date, &Args::date),
      detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

AtcGame AtcGame::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.id, copy.id);
  detail::take(args.currentParticipantId, copy.currentParticipantId);
  detail::take(args.viewParticipantId, copy.viewParticipantId);
  detail::take(args.status, copy.status);
  detail::take(args.participants, copy.participants);
  detail::take(args.winner, copy.winner);
  detail::take(args.settings, copy.settings);
  return AtcGame(std::move(args));
}

template class DomainValue<AtcGame, AtcGameData>;

}  // namespace qv
