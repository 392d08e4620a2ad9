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
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<AtcGameScore> gameScore;
    std::optional<AtcGameStatistics> gameStatistics;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<bool> startedFirst;
    Nullable<AtcGameScore> gameScore;
    Nullable<AtcGameStatistics> gameStatistics;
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
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<AtcGameScore> gameScore;
    std::optional<AtcGameStatistics> gameStatistics;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<bool> startedFirst;
    Nullable<AtcGameScore> gameScore;
    Nullable<AtcGameStatistics> gameStatistics;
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
    std::optional<std::string> name;
    std::optional<std::string> currentPlayerId;
    std::optional<std::int64_t> id;
    std::optional<bool> startedFirst;
    std::optional<std::string> uid;
    std::optional<Color> color;
    std::optional<AtcGameScore> gameScore;
    std::optional<AtcGameStatistics> gameStatistics;
    std::optional<std::vector<AtcPlayer>> players;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::string> currentPlayerId;
    std::optional<bool> startedFirst;
    Nullable<AtcGameScore> gameScore;
    Nullable<AtcGameStatistics> gameStatistics;
    Nullable<std::vector<AtcPlayer>> players;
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
