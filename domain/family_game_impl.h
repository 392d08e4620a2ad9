/*
 * Builds, describes and copies the match record for whichever family the traits struct names.
 * Construction turns optional arguments into a complete record, filling gaps with defaults, while
 * the schema ties each record field to its argument and its stored key. Copying uses both: the
 * schema spreads the current record back into arguments, the requested changes go on top, and a
 * new game is constructed, so the source is left as it was.
 */
#pragma once

// Definitions of the match template; included only by the family sources that instantiate it.

#include <utility>

#include "domain/family_game.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

template <class G>
FamilyGame<G>::FamilyGame() : FamilyGame(Args{}) {}

// Initialisers run in the order written. Both participant ids may read args.participants for their
// default, so participants must be moved out after them; moved earlier, the fallback would look at
// a moved-from map.
template <class G>
FamilyGame<G>::FamilyGame(Args args)
    : FamilyGame::DomainValue(FamilyGameData<G>{
          .id = args.id.value_or(0),
          .currentParticipantId = detail::valueOr(std::move(args.currentParticipantId),
                                                  [&] { return defaultParticipantId(args); }),
          .viewParticipantId =
              detail::valueOr(std::move(args.viewParticipantId), [&] { return defaultParticipantId(args); }),
          .status = args.status.value_or(GameStatus::notStarted),
          .participants =
              std::move(args.participants).value_or(OrderedMap<std::string, typename G::Participant>{}),
          .winner = std::move(args.winner),
          .settings = detail::valueOr(std::move(args.settings), [&] { return typename G::Settings(); }),
          .date = detail::valueOr(std::move(args.date), [&] { return DateTime::now(); }),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
      }) {}

// The trait is tested at compile time. Where it is true, a game given participants "a" then "b"
// but no ids starts with "a" as both current and viewed participant; where it is false, both ids
// start empty.
template <class G>
std::string FamilyGame<G>::defaultParticipantId(const Args& args) {
  if constexpr (G::kDefaultToFirstParticipant) return detail::firstKeyOr(args.participants);
  return std::string();
}

// Stored keys: names and order must never change.
template <class G>
const auto& FamilyGame<G>::schema() {
  using Data = FamilyGameData<G>;
  static const auto table = detail::schema<Data, Args>(
      kTypeId, &detail::ensureAll<GameStatus, typename G::Participant, typename G::Settings>,
      detail::field("id", &Data::id, &Args::id),
      detail::field("currentParticipantId", &Data::currentParticipantId, &Args::currentParticipantId),
      detail::field("viewParticipantId", &Data::viewParticipantId, &Args::viewParticipantId),
      detail::field("status", &Data::status, &Args::status),
      detail::field("participants", &Data::participants, &Args::participants),
      detail::field("winner", &Data::winner, &Args::winner),
      detail::field("settings", &Data::settings, &Args::settings),
      detail::field("date", &Data::date, &Args::date), detail::field("uid", &Data::uid, &Args::uid));
  return table;
}

template <class G>
typename G::Game FamilyGame<G>::copyWith(Copy copy) const {
  // Starting from the source's arguments matters: a game built from the changes alone would get a
  // newly generated uid and the present time as its date.
  auto args = detail::argsOf<Args>(schema(), this->data());
  detail::take(args.id, copy.id);
  detail::take(args.currentParticipantId, copy.currentParticipantId);
  detail::take(args.viewParticipantId, copy.viewParticipantId);
  detail::take(args.status, copy.status);
  detail::take(args.participants, copy.participants);
  detail::take(args.winner, copy.winner);
  detail::take(args.settings, copy.settings);
  // A family whose Copy has no uid member still compiles, because this statement is then discarded
  // and the source's uid stays.
  if constexpr (requires { copy.uid; }) detail::take(args.uid, copy.uid);
  return typename G::Game(std::move(args));
}

}  // namespace qv
