#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <variant>

#include "domain/enums.h"

namespace qv {

class X01Game;
class CricketGame;
class AtcGame;

namespace detail {

template <class R, class F, class Head, class... Tail>
R withGameAt(std::size_t index, F& f) {
  if (index == 0) return f(std::type_identity<Head>{});
  if constexpr (sizeof...(Tail) > 0) {
    return withGameAt<R, F, Tail...>(index - 1, f);
  } else {
    throw std::invalid_argument("unknown game type");
  }
}

template <class T, class... G>
constexpr std::size_t indexIn() {
  std::size_t index = 0;
  const bool found = ((std::is_same_v<T, G> ? true : (++index, false)) || ...);
  return found ? index : sizeof...(G);
}

}  // namespace detail

// A closed list of game classes. Whatever holds "one game of any type" is derived from it, so the
// variants, tuples and switches over the game type follow the list instead of naming each game.
template <class... G>
struct GameTypeList {
  static constexpr std::size_t kSize = sizeof...(G);

  using Variant = std::variant<G...>;
  template <template <class> class Wrap>
  using VariantOf = std::variant<Wrap<G>...>;
  template <template <class> class Wrap>
  using TupleOf = std::tuple<Wrap<G>...>;

  template <class T>
  static constexpr bool kContains = (std::is_same_v<T, G> || ...);
  template <class T>
  requires kContains<T>
  static constexpr std::size_t kIndexOf = detail::indexIn<T, G...>();

  // Calls f(std::type_identity<Game>{}) for every game, in the list's order.
  template <class F>
  static void forEach(F&& f) {
    (f(std::type_identity<G>{}), ...);
  }

  // Calls f(std::type_identity<Game>{}) with the game at `type`'s place and returns its result.
  // Throws std::invalid_argument for a type outside the list.
  template <class F>
  static decltype(auto) with(GameType type, F&& f) {
    using First = std::tuple_element_t<0, std::tuple<G...>>;
    using R = decltype(f(std::type_identity<First>{}));
    return detail::withGameAt<R, F, G...>(static_cast<std::size_t>(type), f);
  }
};

// Every game of the app, in the order of GameType (its index is the game's place here). A new game
// joins this line; the classes are complete in "domain/game.h".
using GameTypes = GameTypeList<X01Game, CricketGame, AtcGame>;

static_assert(EnumInfo<GameType>::kNames.size() == GameTypes::kSize, "one GameType per listed game");

template <class Game>
inline constexpr GameType kGameTypeOf = static_cast<GameType>(GameTypes::kIndexOf<Game>);

template <class Game>
using SharedConstGame = std::shared_ptr<const Game>;
template <class Game>
using GameSettingsOf = typename Game::Traits::Settings;

}  // namespace qv
