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
    std::optional<std::int64_t> id;
    std::optional<std::vector<X01Score>> scoreLog;
    std::optional<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>>> legsAndSetsLogs;
    Nullable<X01ScorePerDart> typedScorePerDart;
    Nullable<std::vector<std::int64_t>> checkedScoresLog;
    std::optional<std::string> uid;
    std::optional<X01Score> remainingScore;
    std::optional<LegsAndSetsWins> legsAndSetsWins;
    std::optional<X01Score> typedScore;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::vector<X01Score>> scoreLog;
    std::optional<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01Score>>>> legsAndSetsLogs;
    Nullable<X01ScorePerDart> typedScorePerDart;
    Nullable<std::vector<std::int64_t>> checkedScoresLog;
    Nullable<X01Score> remainingScore;
    Nullable<LegsAndSetsWins> legsAndSetsWins;
    Nullable<X01Score> typedScore;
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
    std::optional<std::int64_t> id;
    std::optional<std::vector<X01TeamScore>> scoreLog;
    std::optional<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>>> legsAndSetsLogs;
    Nullable<X01ScorePerDart> typedScorePerDart;
    Nullable<std::vector<std::int64_t>> checkedScoresLog;
    std::optional<std::string> uid;
    std::optional<X01Score> remainingScore;
    std::optional<LegsAndSetsWins> legsAndSetsWins;
    std::optional<X01Score> typedScore;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::vector<X01TeamScore>> scoreLog;
    std::optional<OrderedMap<std::string, OrderedMap<std::string, std::vector<X01TeamScore>>>> legsAndSetsLogs;
    Nullable<X01ScorePerDart> typedScorePerDart;
    Nullable<std::vector<std::int64_t>> checkedScoresLog;
    Nullable<X01Score> remainingScore;
    Nullable<LegsAndSetsWins> legsAndSetsWins;
    Nullable<X01Score> typedScore;
  };

  X01TeamGameScore();
  explicit X01TeamGameScore(Args args);
  X01TeamGameScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01GameScore, X01GameScoreData>;
extern template class DomainValue<X01TeamGameScore, X01TeamGameScoreData>;

}  // namespace qv
