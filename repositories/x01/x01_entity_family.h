#pragma once

#include <utility>

#include "repositories/frame/entity_family.h"
#include "store/schema/entities.h"

namespace qv {

using X01PlayerFamily = EntityFamily<X01PlayerModel, X01PlayerGameScoreModel, X01PlayerGameStatsModel>;
using X01BotFamily = EntityFamily<X01BotPlayerModel, X01BotPlayerGameScoreModel, X01BotPlayerGameStatsModel>;
using X01TeamFamily = EntityFamily<X01TeamModel, X01TeamGameScoreModel, X01TeamGameStatsModel>;

// The stored X01 game graph: the shape every game shares, plus the remaining score of a game score
// and the seven child records of every statistics row (match, sets, legs and aggregated).
struct X01GameGraph {
  using Game = X01GameModel;
  using Families = TypeList<X01PlayerFamily, X01TeamFamily, X01BotFamily>;

  template <class Row, class F>
  static constexpr void forEachGameOwnedMember(F&& f) {
    if constexpr (requires { &Row::remainingScore; }) f(&Row::remainingScore);
    if constexpr (requires { &Row::checkoutIntervals; }) {
      f(&Row::roundScore);
      f(&Row::oneDartScore);
      f(&Row::dartsPerLeg);
      f(&Row::checkout);
      f(&Row::hitAttempts);
      f(&Row::scoreIntervals);
      f(&Row::checkoutIntervals);
    }
  }
};

// Calls f(Type*) once for every entity class of a statistics row's seven children (null pointer;
// only the type matters).
template <class Row, class F>
void forEachStatsChildType(F&& f) {
  forEachOwnedMember<X01GameGraph, Row>(
      [&](auto member) { f(static_cast<LinkTargetOf<decltype(std::declval<Row&>().*member)>*>(nullptr)); });
}

// Every entity class of a stored X01 game's graph (95 classes), the game first.
template <class F>
void forEachX01GameGraphEntity(F&& f) {
  forEachOwnedEntityType<X01GameGraph, X01GameModel>(f);
}

}  // namespace qv
