#pragma once

#include <memory>

#include "platform/objectstore/to_many_link.h"
#include "platform/objectstore/to_one_link.h"
#include "store/schema/entities.h"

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

// The stored rows under one kind of X01 participant (human players and team members, computer
// opponents, teams): every family has the same shape, so the graph code is written once over it.
template <class ParticipantT, class GameScoreT, class GameStatsT>
struct X01EntityFamily {
  using Participant = ParticipantT;
  using GameScore = GameScoreT;
  using GameStats = GameStatsT;
  using Remaining = LinkTargetOf<decltype(GameScoreT::remainingScore)>;
  using Wins = LinkTargetOf<decltype(GameScoreT::legsAndSetsWins)>;
  using ScoreLog = LinkTargetOf<decltype(GameScoreT::scoreLog)>;
  using LegsLog = LinkTargetOf<decltype(GameScoreT::legsAndSetsLogs)>;
  using Match = LinkTargetOf<decltype(GameStatsT::matchStats)>;
  using Sets = LinkTargetOf<decltype(GameStatsT::setsStats)>;
  using Legs = LinkTargetOf<decltype(GameStatsT::legsStats)>;
};

using X01PlayerFamily = X01EntityFamily<X01PlayerModel, X01PlayerGameScoreModel, X01PlayerGameStatsModel>;
using X01BotFamily =
    X01EntityFamily<X01BotPlayerModel, X01BotPlayerGameScoreModel, X01BotPlayerGameStatsModel>;
using X01TeamFamily = X01EntityFamily<X01TeamModel, X01TeamGameScoreModel, X01TeamGameStatsModel>;

// Calls f.template operator()<Child>(member) for each of the seven child links of a statistics row
// (match, sets, legs or aggregated), in the fixed order roundScore, oneDartScore, dartsPerLeg,
// checkout, hitAttempts, scoreIntervals, checkoutIntervals.
template <class Row, class F>
void forEachStatsChild(Row& row, F&& f) {
  f(row.roundScore);
  f(row.oneDartScore);
  f(row.dartsPerLeg);
  f(row.checkout);
  f(row.hitAttempts);
  f(row.scoreIntervals);
  f(row.checkoutIntervals);
}

// Calls f(Type*) once for every entity class of a statistics row's seven children (null pointer;
// only the type matters).
template <class Row, class F>
void forEachStatsChildType(F&& f) {
  f(static_cast<LinkTargetOf<decltype(Row::roundScore)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::oneDartScore)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::dartsPerLeg)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::checkout)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::hitAttempts)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::scoreIntervals)>*>(nullptr));
  f(static_cast<LinkTargetOf<decltype(Row::checkoutIntervals)>*>(nullptr));
}

// Calls f(T*) (a null pointer; only the type matters) for every entity class of one family.
template <class Family, class F>
void forEachFamilyEntity(F&& f) {
  f(static_cast<typename Family::Participant*>(nullptr));
  f(static_cast<typename Family::GameScore*>(nullptr));
  f(static_cast<typename Family::Remaining*>(nullptr));
  f(static_cast<typename Family::Wins*>(nullptr));
  f(static_cast<typename Family::ScoreLog*>(nullptr));
  f(static_cast<typename Family::LegsLog*>(nullptr));
  f(static_cast<typename Family::GameStats*>(nullptr));
  f(static_cast<typename Family::Match*>(nullptr));
  f(static_cast<typename Family::Sets*>(nullptr));
  f(static_cast<typename Family::Legs*>(nullptr));
  forEachStatsChildType<typename Family::Match>(f);
  forEachStatsChildType<typename Family::Sets>(f);
  forEachStatsChildType<typename Family::Legs>(f);
}

// Every entity class of a stored X01 game's graph (95 classes), the game and its settings first.
template <class F>
void forEachX01GameGraphEntity(F&& f) {
  f(static_cast<X01GameModel*>(nullptr));
  f(static_cast<X01GameSettingsModel*>(nullptr));
  forEachFamilyEntity<X01PlayerFamily>(f);
  forEachFamilyEntity<X01TeamFamily>(f);
  forEachFamilyEntity<X01BotFamily>(f);
}

}  // namespace qv
