#pragma once

#include <algorithm>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/objectstore/to_many_link.h"
#include "platform/objectstore/to_one_link.h"

namespace qv {

// The entity class a to-one or to-many member points at.
template <class Link>
struct LinkTarget;
template <class U>
struct LinkTarget<objectstore::ToOneLink<U>> {
  using type = U;
};
template <class U>
struct LinkTarget<objectstore::ToManyLink<U>> {
  using type = U;
};
template <class Link>
using LinkTargetOf = typename LinkTarget<std::remove_cvref_t<Link>>::type;

template <class Link>
inline constexpr bool kIsToOneLink = false;
template <class U>
inline constexpr bool kIsToOneLink<objectstore::ToOneLink<U>> = true;

template <class... T>
struct TypeList {};

// The stored rows under one kind of participant (human players and team members, computer
// opponents, teams) of a game type: every kind has the same shape, so the graph code is written
// once over it.
template <class ParticipantT, class GameScoreT, class GameStatsT>
struct EntityFamily {
  using Participant = ParticipantT;
  using GameScore = GameScoreT;
  using GameStats = GameStatsT;
  using Wins = LinkTargetOf<decltype(GameScoreT::legsAndSetsWins)>;
  using ScoreLog = LinkTargetOf<decltype(GameScoreT::scoreLog)>;
  using LegsLog = LinkTargetOf<decltype(GameScoreT::legsAndSetsLogs)>;
  using Match = LinkTargetOf<decltype(GameStatsT::matchStats)>;
  using Sets = LinkTargetOf<decltype(GameStatsT::setsStats)>;
  using Legs = LinkTargetOf<decltype(GameStatsT::legsStats)>;
};

template <class F>
using ParticipantOf = typename F::Participant;
template <class F>
using GameScoreOf = typename F::GameScore;
template <class F>
using GameStatsOf = typename F::GameStats;

template <class Row, template <class> class Role, class Families>
inline constexpr bool kHasRole = false;
template <class Row, template <class> class Role, class... F>
inline constexpr bool kHasRole<Row, Role, TypeList<F...>> = (std::is_same_v<Row, Role<F>> || ...);

// The owned links of a stored game graph: the rows a row owns are written, rewritten and removed
// with it; every other link (the user, a back link to the parent) is left alone.
//
// A graph traits struct G names the root row (Game), its participant families (Families, a
// TypeList of EntityFamily) and, through G::forEachGameOwnedMember<Row>(f), the owned members that
// only its game type has (statistics children, settings children). The shape every game shares is
// told here: the game owns its settings and participants, a participant its game score, game
// statistics and (a team) its members, a game score its wins and logs, a game statistics row its
// match, sets and legs rows.
//
// Calls f(&Row::member) for each owned member of Row; usable in constant expressions.
template <class G, class Row, class F>
constexpr void forEachOwnedMember(F&& f) {
  if constexpr (std::is_same_v<Row, typename G::Game>) {
    f(&Row::settings);
    f(&Row::players);
    f(&Row::bots);
    f(&Row::teams);
  } else if constexpr (kHasRole<Row, ParticipantOf, typename G::Families>) {
    f(&Row::gameScore);
    f(&Row::gameStatistics);
    if constexpr (requires { &Row::players; }) f(&Row::players);
  } else if constexpr (kHasRole<Row, GameScoreOf, typename G::Families>) {
    f(&Row::legsAndSetsWins);
    f(&Row::scoreLog);
    f(&Row::legsAndSetsLogs);
  } else if constexpr (kHasRole<Row, GameStatsOf, typename G::Families>) {
    f(&Row::matchStats);
    f(&Row::setsStats);
    f(&Row::legsStats);
  }
  G::template forEachGameOwnedMember<Row>(f);
}

// True when Row owns rows of its own; a row that owns none is reached by its id alone.
template <class G, class Row>
inline constexpr bool kOwnsRows = [] {
  bool owns = false;
  forEachOwnedMember<G, Row>([&](auto) { owns = true; });
  return owns;
}();

template <class G, class Row, class F>
void forEachOwnedLink(Row& row, F&& f) {
  forEachOwnedMember<G, Row>([&](auto member) { f(row.*member); });
}

namespace detail {
template <class G, class Row, class F>
void forEachOwnedType(std::vector<std::type_index>& seen, F& f) {
  if (std::find(seen.begin(), seen.end(), std::type_index(typeid(Row))) != seen.end()) return;
  seen.emplace_back(typeid(Row));
  f(static_cast<Row*>(nullptr));
  forEachOwnedMember<G, Row>([&](auto member) {
    using Link = std::remove_cvref_t<decltype(std::declval<Row&>().*member)>;
    forEachOwnedType<G, LinkTargetOf<Link>>(seen, f);
  });
}
}  // namespace detail

// Calls f(T*) (a null pointer; only the type matters) once for Root and every entity class below
// it, parents before their children.
template <class G, class Root, class F>
void forEachOwnedEntityType(F&& f) {
  std::vector<std::type_index> seen;
  detail::forEachOwnedType<G, Root>(seen, f);
}

}  // namespace qv
