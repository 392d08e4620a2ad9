#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct X01TeamScoreData {
  std::int64_t id;
  std::int64_t number;
  std::int64_t dartsUsed;
  std::int64_t remainingScoreNum;
  std::optional<std::string> label;
  std::optional<std::int64_t> dartsUsedOnDouble;
  std::optional<std::vector<std::int64_t>> history;
  std::string playerId;
  OrderedMap<std::string, std::int64_t> indexByPlayer;
  std::string uid;
};

// One visit thrown by a team member: the X01Score fields, the member's uid (`playerId`) and the
// visit's position in that member's own log (`indexByPlayer`). A class of its own, not an X01Score.
class X01TeamScore : public DomainValue<X01TeamScore, X01TeamScoreData> {
 public:
  static constexpr std::string_view kTypeId = "X01TeamScore";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> number = unset;
    Arg<std::int64_t> dartsUsed = unset;
    Arg<std::int64_t> remainingScoreNum = unset;
    Nullable<std::string> label = unset;
    Nullable<std::int64_t> dartsUsedOnDouble = unset;
    Nullable<std::vector<std::int64_t>> history = unset;
    Arg<std::string> playerId = unset;
    Arg<OrderedMap<std::string, std::int64_t>> indexByPlayer = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> number = unset;
    Arg<std::int64_t> dartsUsed = unset;
    Arg<std::int64_t> remainingScoreNum = unset;
    Nullable<std::int64_t> dartsUsedOnDouble = unset;
    Nullable<std::vector<std::int64_t>> history = unset;
    Arg<OrderedMap<std::string, std::int64_t>> indexByPlayer = unset;
  };

  X01TeamScore();
  explicit X01TeamScore(Args args);
  X01TeamScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01TeamScore, X01TeamScoreData>;

}  // namespace qv
