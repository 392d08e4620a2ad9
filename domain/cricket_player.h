#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/cricket_game_score.h"
#include "domain/cricket_statistics.h"
#include "domain/value/domain_value.h"

namespace qv {

struct CricketPlayerData {
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  CricketGameScore gameScore;
  CricketGameStatistics gameStatistics;
};

// A human player in a Cricket match.
class CricketPlayer : public DomainValue<CricketPlayer, CricketPlayerData> {
 public:
  static constexpr std::string_view kTypeId = "CricketPlayer";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<CricketGameScore> gameScore = unset;
    Arg<CricketGameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<CricketGameScore> gameScore = unset;
    Nullable<CricketGameStatistics> gameStatistics = unset;
  };

  CricketPlayer();
  explicit CricketPlayer(Args args);
  CricketPlayer copyWith(Copy copy) const;

  static const auto& schema();
};

struct CricketBotData {
  std::int64_t level;
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  CricketGameScore gameScore;
  CricketGameStatistics gameStatistics;
};

// A computer opponent in a Cricket match; `level` is its skill, 1 to 20.
class CricketBot : public DomainValue<CricketBot, CricketBotData> {
 public:
  static constexpr std::string_view kTypeId = "CricketBot";
  struct Args {
    Required<std::int64_t> level;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<CricketGameScore> gameScore = unset;
    Arg<CricketGameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<CricketGameScore> gameScore = unset;
    Nullable<CricketGameStatistics> gameStatistics = unset;
  };

  explicit CricketBot(Args args);
  CricketBot copyWith(Copy copy) const;

  static const auto& schema();
};

struct CricketTeamData {
  std::string name;
  std::string currentPlayerId;
  std::int64_t id;
  bool startedFirst;
  std::string uid;
  Color color;
  CricketGameScore gameScore;
  CricketGameStatistics gameStatistics;
  std::vector<CricketPlayer> players;
};

// A team in a Cricket match: members in throwing order and the uid of the member whose turn it is.
class CricketTeam : public DomainValue<CricketTeam, CricketTeamData> {
 public:
  static constexpr std::string_view kTypeId = "CricketTeam";
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::string> currentPlayerId = unset;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<CricketGameScore> gameScore = unset;
    Arg<CricketGameStatistics> gameStatistics = unset;
    Arg<std::vector<CricketPlayer>> players = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> currentPlayerId = unset;
    Arg<bool> startedFirst = unset;
    Nullable<CricketGameScore> gameScore = unset;
    Nullable<CricketGameStatistics> gameStatistics = unset;
    Nullable<std::vector<CricketPlayer>> players = unset;
  };

  CricketTeam();
  explicit CricketTeam(Args args);
  CricketTeam copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<CricketPlayer, CricketPlayerData>;
extern template class DomainValue<CricketBot, CricketBotData>;
extern template class DomainValue<CricketTeam, CricketTeamData>;

}  // namespace qv
