#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"
#include "domain/x01_game_score.h"
#include "domain/x01_game_statistics.h"

namespace qv {

struct X01PlayerData {
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  X01GameScore gameScore;
  X01GameStatistics gameStatistics;
};

// A human player in an X01 match.
class X01Player : public DomainValue<X01Player, X01PlayerData> {
 public:
  static constexpr std::string_view kTypeId = "X01Player";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<X01GameScore> gameScore = unset;
    Arg<X01GameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<X01GameScore> gameScore = unset;
    Nullable<X01GameStatistics> gameStatistics = unset;
  };

  X01Player();
  explicit X01Player(Args args);
  X01Player copyWith(Copy copy) const;

  static const auto& schema();
};

struct X01BotData {
  std::int64_t level;
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  X01GameScore gameScore;
  X01GameStatistics gameStatistics;
};

// A computer opponent in an X01 match; `level` is its skill, 1 to 20.
class X01Bot : public DomainValue<X01Bot, X01BotData> {
 public:
  static constexpr std::string_view kTypeId = "X01Bot";
  struct Args {
    Required<std::int64_t> level;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<X01GameScore> gameScore = unset;
    Arg<X01GameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<X01GameScore> gameScore = unset;
    Nullable<X01GameStatistics> gameStatistics = unset;
  };

  explicit X01Bot(Args args);
  X01Bot copyWith(Copy copy) const;

  // A new bot named "Bot Level <level>", everything else at its defaults. Throws std::out_of_range
  // for a level outside 1 to 20.
  static X01Bot withLevel(std::int64_t level);

  static const auto& schema();
};

struct X01TeamData {
  std::string name;
  std::string currentPlayerId;
  std::int64_t id;
  bool startedFirst;
  std::string uid;
  Color color;
  X01TeamGameScore gameScore;
  X01GameStatistics gameStatistics;
  std::vector<X01Player> players;
};

// A team in an X01 match: members in throwing order and the uid of the member whose turn it is.
class X01Team : public DomainValue<X01Team, X01TeamData> {
 public:
  static constexpr std::string_view kTypeId = "X01Team";
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::string> currentPlayerId = unset;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<X01TeamGameScore> gameScore = unset;
    Arg<X01GameStatistics> gameStatistics = unset;
    Arg<std::vector<X01Player>> players = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> currentPlayerId = unset;
    Arg<bool> startedFirst = unset;
    Nullable<X01TeamGameScore> gameScore = unset;
    Nullable<X01GameStatistics> gameStatistics = unset;
    Nullable<std::vector<X01Player>> players = unset;
  };

  X01Team();
  explicit X01Team(Args args);
  X01Team copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01Player, X01PlayerData>;
extern template class DomainValue<X01Bot, X01BotData>;
extern template class DomainValue<X01Team, X01TeamData>;

}  // namespace qv
