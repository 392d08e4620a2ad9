#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/atc_score.h"
#include "domain/atc_statistics.h"
#include "domain/value/domain_value.h"

namespace qv {

struct AtcPlayerData {
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  AtcGameScore gameScore;
  AtcGameStatistics gameStatistics;
};

// A human player in an Around-the-clock match.
class AtcPlayer : public DomainValue<AtcPlayer, AtcPlayerData> {
 public:
  static constexpr std::string_view kTypeId = "AtcPlayer";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<AtcGameScore> gameScore = unset;
    Arg<AtcGameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<AtcGameScore> gameScore = unset;
    Nullable<AtcGameStatistics> gameStatistics = unset;
  };

  AtcPlayer();
  explicit AtcPlayer(Args args);
  AtcPlayer copyWith(Copy copy) const;

  static const auto& schema();
};

struct AtcBotData {
  std::int64_t level;
  std::int64_t id;
  bool startedFirst;
  std::string name;
  std::string uid;
  Color color;
  AtcGameScore gameScore;
  AtcGameStatistics gameStatistics;
};

// A computer opponent in an Around-the-clock match; `level` is its skill, 1 to 20.
class AtcBot : public DomainValue<AtcBot, AtcBotData> {
 public:
  static constexpr std::string_view kTypeId = "AtcBot";
  struct Args {
    Required<std::int64_t> level;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> name = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<AtcGameScore> gameScore = unset;
    Arg<AtcGameStatistics> gameStatistics = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<bool> startedFirst = unset;
    Nullable<AtcGameScore> gameScore = unset;
    Nullable<AtcGameStatistics> gameStatistics = unset;
  };

  explicit AtcBot(Args args);
  AtcBot copyWith(Copy copy) const;

  static const auto& schema();
};

struct AtcTeamData {
  std::string name;
  std::string currentPlayerId;
  std::int64_t id;
  bool startedFirst;
  std::string uid;
  Color color;
  AtcGameScore gameScore;
  AtcGameStatistics gameStatistics;
  std::vector<AtcPlayer> players;
};

// A team in an Around-the-clock match: members in throwing order and the member whose turn it is.
class AtcTeam : public DomainValue<AtcTeam, AtcTeamData> {
 public:
  static constexpr std::string_view kTypeId = "AtcTeam";
  struct Args {
    Arg<std::string> name = unset;
    Arg<std::string> currentPlayerId = unset;
    Arg<std::int64_t> id = unset;
    Arg<bool> startedFirst = unset;
    Arg<std::string> uid = unset;
    Arg<Color> color = unset;
    Arg<AtcGameScore> gameScore = unset;
    Arg<AtcGameStatistics> gameStatistics = unset;
    Arg<std::vector<AtcPlayer>> players = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::string> currentPlayerId = unset;
    Arg<bool> startedFirst = unset;
    Nullable<AtcGameScore> gameScore = unset;
    Nullable<AtcGameStatistics> gameStatistics = unset;
    Nullable<std::vector<AtcPlayer>> players = unset;
  };

  AtcTeam();
  explicit AtcTeam(Args args);
  AtcTeam copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<AtcPlayer, AtcPlayerData>;
extern template class DomainValue<AtcBot, AtcBotData>;
extern template class DomainValue<AtcTeam, AtcTeamData>;

}  // namespace qv
