#include "domain/cricket_game.h"

#include "domain/cricket_game_settings.h"
#include "domain/cricket_participant.h"
#include "domain/enums.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

CricketGame::CricketGame() : CricketGame(Args{}) {}

CricketGame::CricketGame(Args args)
    : DomainValue(CricketGameData{
          .id = args.id.value_or(0),
          .currentParticipantId = std::move(args.currentParticipantId).value_or(std::string()),
          .viewParticipantId = std::move(args.viewParticipantId).value_or(std::string()),
          .status = args.status.value_or(GameStatus::notStarted),
          .participants = std::move(args.participants).value_or(OrderedMap<std::string, ICricketParticipant>{}),
          .winner = std::move(args.winner),
          .settings = detail::valueOr(std::move(args.settings), [&] { return CricketGameSettings(); }),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

const auto& CricketGame::schema() {
  static const auto table = detail::schema<CricketGameData, Args>(
      kTypeId, &detail::ensureAll<GameStatus, ICricketParticipant, CricketGameSettings>,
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

CricketGame CricketGame::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.id, copy.id);
  detail::take(args.currentParticipantId, copy.currentParticipantId);
  detail::take(args.viewParticipantId, copy.viewParticipantId);
  detail::take(args.status, copy.status);
  detail::take(args.participants, copy.participants);
  detail::take(args.winner, copy.winner);
  detail::take(args.settings, copy.settings);
  detail::take(args.uid, copy.uid);
  return CricketGame(std::move(args));
}

template class DomainValue<CricketGame, CricketGameData>;

}  // namespace qv
