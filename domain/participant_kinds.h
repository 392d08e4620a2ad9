#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

// The player, bot and team of every game family share fields, defaults and copy rules; only the
// types differ. A family traits struct `F` names them: Player, Bot, Team (the final classes),
// Score, TeamScore, Statistics, Participant and the stored type ids kPlayerTypeId, kBotTypeId,
// kTeamTypeId. The templates are instantiated once per family in that family's source.

template <class F>
struct FamilyPlayerData {
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  typename F::Score gameScore;
  typename F::Statistics gameStatistics;
};

template <class F>
class FamilyPlayer : public DomainValue<typename F::Player, FamilyPlayerData<F>> {
 public:
  static constexpr std::string_view kTypeId = F::kPlayerTypeId;
  using Family = F;
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<typename F::Score> gameScore = unset;
    Arg<typename F::Statistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<typename F::Score> gameScore = unset;
    Nullable<typename F::Statistics> gameStatistics = unset;
  };

  FamilyPlayer();
  explicit FamilyPlayer(Args args);
  typename F::Player copyWith(Copy copy) const;

  static const auto& schema();
};

template <class F>
struct FamilyBotData {
  std::int64_t level;
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  typename F::Score gameScore;
  typename F::Statistics gameStatistics;
};

template <class F>
class FamilyBot : public DomainValue<typename F::Bot, FamilyBotData<F>> {
 public:
  static constexpr std::string_view kTypeId = F::kBotTypeId;
  using Family = F;
  struct Args {
    Required<std::int64_t> level;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<typename F::Score> gameScore = unset;
    Arg<typename F::Statistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<typename F::Score> gameScore = unset;
    Nullable<typename F::Statistics> gameStatistics = unset;
  };

  explicit FamilyBot(Args args);
  typename F::Bot copyWith(Copy copy) const;

  static const auto& schema();
};

template <class F>
struct FamilyTeamData {
  std::string name;
  std::string currentPlayerId;
  std::int64_t id;
  bool startedFirst;
  std::string uid;
  Color color;
  typename F::TeamScore gameScore;
  typename F::Statistics gameStatistics;
  std::vector<typename F::Player> players;
};

template <class F>
class FamilyTeam : public DomainValue<typename F::Team, FamilyTeamData<F>> {
 public:
  static constexpr std::string_view kTypeId = F::kTeamTypeId;
  using Family = F;
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::string> currentPlayerId = unset;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<typename F::TeamScore> gameScore = unset;
    Arg<typename F::Statistics> gameStatistics = unset;
    Arg<std::vector<typename F::Player>> players = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> currentPlayerId = unset;
    Arg<bool> startedFirst = unset;
    Nullable<typename F::TeamScore> gameScore = unset;
    Nullable<typename F::Statistics> gameStatistics = unset;
    Nullable<std::vector<typename F::Player>> players = unset;
  };

  FamilyTeam();
  explicit FamilyTeam(Args args);
  typename F::Team copyWith(Copy copy) const;

  static const auto& schema();
};

}  // namespace qv
