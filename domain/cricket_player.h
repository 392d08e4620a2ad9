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
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<CricketGameScore> gameScore;
    std::optional<CricketGameStatistics> gameStatistics;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<bool> startedFirst;
    Nullable<CricketGameScore> gameScore;
    Nullable<CricketGameStatistics> gameStatistics;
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
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<CricketGameScore> gameScore;
    std::optional<CricketGameStatistics> gameStatistics;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<bool> startedFirst;
    Nullable<CricketGameScore> gameScore;
    Nullable<CricketGameStatistics> gameStatistics;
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
    std::optional<std::string> name;
    std::optional<std::string> currentPlayerId;
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<CricketGameScore> gameScore;
    std::optional<CricketGameStatistics> gameStatistics;
    std::optional<std::vector<CricketPlayer>> players;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::string> currentPlayerId;
    std::optional<bool> startedFirst;
    Nullable<CricketGameScore> gameScore;
    Nullable<CricketGameStatistics> gameStatistics;
    Nullable<std::vector<CricketPlayer>> players;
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
