/*
 * Builds Team values from optional arguments, filling what is unset, and ties each stored field to
 * its argument in one schema table. Copying runs back through the same constructor.
 */
#include "domain/team.h"

#include "domain/player.h"
#include "domain/value/domain_value_impl.h"

namespace qv {

Team::Team() : Team(Args{}) {}

Team::Team(Args args)
    : DomainValue(TeamData{
          .name = std::move(args.name).value_or(std::string()),
          .id = args.id.value_or(0),
          .players = std::move(args.players).value_or(std::vector<Player>{}),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
      }) {}

// The return type is deduced, so this definition has to come before copyWith() and the
// instantiation below.
const auto& Team::schema() {
  static const auto table = detail::schema<TeamData, Args>(
      kTypeId, &detail::ensureAll<Player>, detail::field("name", &Data::name, &Args::name),
      detail::field("id", &Data::id, &Args::id), detail::field("players", &Data::players, &Args::players),
      detail::field("uid", &Data::uid, &Args::uid), detail::field("color", &Data::color, &Args::color));
  return table;
}

// Starts from the current values of all fields, so uid and colour are carried over instead of
// being generated again by the constructor.
Team Team::copyWith(Copy copy) const {
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.name, copy.name);
  detail::take(args.players, copy.players);
  return Team(std::move(args));
}

template class DomainValue<Team, TeamData>;

}  // namespace qv
