#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "domain/atc_game.h"
#include "domain/cricket_game.h"
#include "domain/game_types.h"
#include "domain/x01_game.h"

namespace qv {

template <class... G>
constexpr bool listedInGameTypeOrder(GameTypeList<G...>) {
  return ((kGameTypeOf<G> == G::Traits::kGameType) && ...);
}
static_assert(listedInGameTypeOrder(GameTypes{}), "GameTypes lists the games in the order of GameType");

// Any game, as the event bus, the games list and the statistics conversion pass it around:
// exactly one of the listed games (GameTypes), held by value.
class IGame {
 public:
  using Kind = GameTypes::Variant;

  template <class Game>
  requires(GameTypes::kContains<Game>) IGame(Game game) : kind_(std::move(game)) {}

  GameType gameType() const { return static_cast<GameType>(kind_.index()); }
  std::int64_t id() const {
    return std::visit([](const auto& g) { return g->id; }, kind_);
  }
  const std::string& uid() const {
    return std::visit([](const auto& g) -> const std::string& { return g->uid; }, kind_);
  }
  const DateTime& date() const {
    return std::visit([](const auto& g) -> const DateTime& { return g->date; }, kind_);
  }
  GameStatus status() const {
    return std::visit([](const auto& g) { return g->status; }, kind_);
  }
  // The winner's name, or none while the game has no winner.
  std::optional<std::string> winnerName() const {
    return std::visit(
        [](const auto& g) -> std::optional<std::string> {
          if (!g->winner) return std::nullopt;
          return g->winner->name();
        },
        kind_);
  }

  const X01Game* x01() const { return std::get_if<X01Game>(&kind_); }
  const CricketGame* cricket() const { return std::get_if<CricketGame>(&kind_); }
  const AtcGame* atc() const { return std::get_if<AtcGame>(&kind_); }
  const Kind& kind() const { return kind_; }

  friend bool operator==(const IGame&, const IGame&) = default;

 private:
  Kind kind_;
};

}  // namespace qv
