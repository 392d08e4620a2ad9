#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/legs_and_sets_wins.h"
#include "domain/value/domain_value.h"
#include "domain/x01_game_settings.h"
#include "domain/x01_score.h"
#include "domain/x01_score_per_dart.h"
#include "domain/x01_team_score.h"

namespace qv {

struct X01GameScoreData {
  std::int64_t id;
  std::vector<X01Score> scoreLog;
  OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>> legsAndSetsLogs;
  std::optional<X01ScorePerDart> typedScorePerDart;
  std::optional<std::vector<std::int64_t>> checkedScoresLog;
  std::string uid;
  X01Score remainingScore;
  LegsAndSetsWins legsAndSetsWins;
  X01Score typedScore;
};

// The running score of one X01 player or bot: the visits of the leg in play, the visits of every
// leg (set number text -> leg number text -> visits), the entry in progress, the remaining score
// (`remainingScore->number`) and the sets and legs won. The default remaining score is 501 whatever
// the game's start score: whoever starts a leg passes it.
class X01GameScore : public DomainValue<X01GameScore, X01GameScoreData> {
 public:
  static constexpr std::string_view kTypeId = "X01GameScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::vector<X01Score>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>>> legsAndSetsLogs = unset;
    Nullable<X01ScorePerDart> typedScorePerDart = unset;
    Nullable<std::vector<std::int64_t>> checkedScoresLog = unset;
    Arg<std::string> uid = unset;
    Arg<X01Score> remainingScore = unset;
    Arg<LegsAndSetsWins> legsAndSetsWins = unset;
    Arg<X01Score> typedScore = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::vector<X01Score>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>>> legsAndSetsLogs = unset;
    Nullable<X01ScorePerDart> typedScorePerDart = unset;
    Nullable<std::vector<std::int64_t>> checkedScoresLog = unset;
    Nullable<X01Score> remainingScore = unset;
    Nullable<LegsAndSetsWins> legsAndSetsWins = unset;
    Nullable<X01Score> typedScore = unset;
  };

  X01GameScore();
  explicit X01GameScore(Args args);
  X01GameScore copyWith(Copy copy) const;

  static const auto& schema();
};

struct X01TeamGameScoreData {
  std::int64_t id;
  std::vector<X01TeamScore> scoreLog;
  OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>> legsAndSetsLogs;
  std::optional<X01ScorePerDart> typedScorePerDart;
  std::optional<std::vector<std::int64_t>> checkedScoresLog;
  std::string uid;
  X01Score remainingScore;
  LegsAndSetsWins legsAndSetsWins;
  X01Score typedScore;
};

// The running score of one X01 team: as X01GameScore, with the visits kept as X01TeamScore.
class X01TeamGameScore : public DomainValue<X01TeamGameScore, X01TeamGameScoreData> {
 public:
  static constexpr std::string_view kTypeId = "X01TeamGameScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::vector<X01TeamScore>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>>> legsAndSetsLogs = unset;
    Nullable<X01ScorePerDart> typedScorePerDart = unset;
    Nullable<std::vector<std::int64_t>> checkedScoresLog = unset;
    Arg<std::string> uid = unset;
    Arg<X01Score> remainingScore = unset;
    Arg<LegsAndSetsWins> legsAndSetsWins = unset;
    Arg<X01Score> typedScore = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::vector<X01TeamScore>> scoreLog = unset;
    Arg<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>>> legsAndSetsLogs = unset;
    Nullable<X01ScorePerDart> typedScorePerDart = unset;
    Nullable<std::vector<std::int64_t>> checkedScoresLog = unset;
    Nullable<X01Score> remainingScore = unset;
    Nullable<LegsAndSetsWins> legsAndSetsWins = unset;
    Nullable<X01Score> typedScore = unset;
  };

  X01TeamGameScore();
  explicit X01TeamGameScore(Args args);
  X01TeamGameScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01GameScore, X01GameScoreData>;
extern template class DomainValue<X01TeamGameScore, X01TeamGameScoreData>;

}  // namespace qv
