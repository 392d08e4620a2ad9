#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "domain/value/color.h"
#include "domain/value/dynamic.h"

namespace qv {

// The shared shape of a game's participant interface: exactly one of the game's player, bot or
// team classes, held by value (copying shares the participant's fields). Readers common to all
// three kinds answer without knowing the kind; `player()`, `bot()` and `team()` tell it.
//
// In map form a participant is its own class's map preceded by "__type": the class's type id, so
// that a participant held through the interface can be decoded again; a map without a known
// "__type" cannot be decoded as the interface.
template <class Derived, class PlayerT, class BotT, class TeamT>
class ParticipantVariant {
 public:
  using Kind = std::variant<PlayerT, BotT, TeamT>;

  ParticipantVariant(PlayerT player) : kind_(std::move(player)) {}
  ParticipantVariant(BotT bot) : kind_(std::move(bot)) {}
  ParticipantVariant(TeamT team) : kind_(std::move(team)) {}

  std::int64_t id() const {
    return std::visit([](const auto& p) { return p->id; }, kind_);
  }
  const std::string& uid() const {
    return std::visit([](const auto& p) -> const std::string& { return p->uid; }, kind_);
  }
  const std::string& name() const {
    return std::visit([](const auto& p) -> const std::string& { return p->name; }, kind_);
  }
  Color color() const {
    return std::visit([](const auto& p) { return p->color; }, kind_);
  }
  bool startedFirst() const {
    return std::visit([](const auto& p) { return p->startedFirst; }, kind_);
  }
  const auto& gameStatistics() const {
    return std::visit(
        [](const auto& p) -> const auto& { return p->gameStatistics; }, kind_);
  }

  bool isBot() const { return std::holds_alternative<BotT>(kind_); }
  bool isTeam() const { return std::holds_alternative<TeamT>(kind_); }
  const PlayerT* player() const { return std::get_if<PlayerT>(&kind_); }
  const BotT* bot() const { return std::get_if<BotT>(&kind_); }
  const TeamT* team() const { return std::get_if<TeamT>(&kind_); }
  const Kind& kind() const { return kind_; }

  Dynamic toMap() const;
  std::string toJson() const;
  // The text form of the participant's own class.
  std::string toString() const;
  std::size_t hash() const;
  static Derived fromMap(const Dynamic& map);
  static Derived fromJson(std::string_view text);
  static Derived decodeNested(const Dynamic& map);
  static void ensureInitialized();

  friend bool operator==(const Derived& a, const Derived& b) { return a.kind_ == b.kind_; }

 protected:
  Kind kind_;
};

}  // namespace qv
