#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/value/domain_value.h"

namespace qv {

struct CricketScoreData {
  std::int64_t id;
  std::int64_t number;
  std::string label;
  std::int64_t value;
  std::optional<std::int64_t> score;
  std::optional<std::int64_t> index;
  std::string uid;
  // Set exactly for a team member's dart (a CricketTeamScore).
  std::optional<std::string> playerId;
};

// One dart of a Cricket round: the number hit (0 for a miss), its label, its face value, the points
// it scored once entered (none before) and its place on the input pad. A team member's dart is a
// CricketTeamScore, which stands wherever a CricketScore does and keeps its own type id, field
// order and text form, also when held as a CricketScore.
class CricketScore : public DomainValue<CricketScore, CricketScoreData> {
 public:
  static constexpr std::string_view kTypeId = "CricketScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> number = unset;
    Arg<std::string> label = unset;
    Arg<std::int64_t> value = unset;
    Arg<std::int64_t> score = unset;
    Arg<std::int64_t> index = unset;
    Arg<std::string> uid = unset;
  };
  struct Copy {
    Nullable<std::int64_t> score = unset;
  };

  CricketScore();
  explicit CricketScore(Args args);
  // Keeps the kind: a team member's dart stays one.
  CricketScore copyWith(Copy copy) const;
  bool isTeamScore() const { return data().playerId.has_value(); }

  // A map with "player_id" is a team member's dart and decodes as one.
  static CricketScore decodeNested(const Dynamic& map);
  static const auto& schema();
  template <class F>
  static void visitSchema(const Data& data, F&& f);

 protected:
  struct FromData {};
  CricketScore(FromData, CricketScoreData data) : DomainValue(std::move(data)) {}
};

// A dart thrown by a member of a CricketTeam: a CricketScore with the thrower's uid.
class CricketTeamScore : public CricketScore {
 public:
  static constexpr std::string_view kTypeId = "CricketTeamScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::string> uid = unset;
    Arg<std::int64_t> number = unset;
    Arg<std::string> label = unset;
    Arg<std::int64_t> value = unset;
    Arg<std::int64_t> index = unset;
    Arg<std::int64_t> score = unset;
    Arg<std::string> playerId = unset;
  };
  using Copy = CricketScore::Copy;

  CricketTeamScore();
  explicit CricketTeamScore(Args args);
  // The team's dart made from the dart the input produced, keeping every field of it.
  CricketTeamScore(const CricketScore& dart, std::string playerId);

  const std::string& playerId() const { return *data().playerId; }
  CricketTeamScore copyWith(Copy copy) const;
  // The dart as a team dart, when it is one.
  static std::optional<CricketTeamScore> from(const CricketScore& dart);

  static CricketTeamScore fromMap(const Dynamic& map);
  static CricketTeamScore fromJson(std::string_view text);
  static CricketTeamScore decodeNested(const Dynamic& map);
  static void ensureInitialized();
  static const auto& schema();

 private:
  CricketTeamScore(FromData, CricketScoreData data) : CricketScore(FromData{}, std::move(data)) {}
};

extern template class DomainValue<CricketScore, CricketScoreData>;

}  // namespace qv
