/*
 * Builds, describes and copies a listed player, whose name is the one field a copy can change.
 */
#include "domain/player.h"

#include "domain/value/domain_value_impl.h"

namespace qv {

Player::Player() : Player(Args{}) {}

Player::Player(Args args)
    : DomainValue(PlayerData{
          .name = std::move(args.name).value_or(std::string()),
          .id = args.id.value_or(0),
          .uid = detail::valueOr(std::move(args.uid), [&] { return generateUid(); }),
          .color = detail::valueOr(std::move(args.color), [&] { return randomParticipantColor(); }),
      }) {}

// Must stay above copyWith, since the deduced return type is known only after this body.
const auto& Player::schema() {
  static const auto table = detail::schema<PlayerData, Args>(
      kTypeId, &detail::ensureAll<>, detail::field("name", &Data::name, &Args::name),
      detail::field("id", &Data::id, &Args::id), detail::field("uid", &Data::uid, &Args::uid),
      detail::field("color", &Data::color, &Args::color));
  return table;
}

Player Player::copyWith(Copy copy) const {
  // Keeps the source's id, uid and colour, so a renamed player is still the same one.
  auto args = detail::argsOf<Args>(schema(), data());
  detail::take(args.name, copy.name);
  return Player(std::move(args));
}

// Emits the base class code that the header declares extern.
template class DomainValue<Player, PlayerData>;

}  // namespace qv
