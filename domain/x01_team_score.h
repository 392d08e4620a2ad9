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
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> dartsUsed;
    std::optional<std::int64_t> remainingScoreNum;
    Nullable<std::string> label;
    Nullable<std::int64_t> dartsUsedOnDouble;
    Nullable<std::vector<std::int64_t>> history;
    std::optional<std::string> playerId;
    std::optional<OrderedMap<std::string, std::int64_t>> indexByPlayer;
    std::optional<std::string> uid;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> dartsUsed;
    std::optional<std::int64_t> remainingScoreNum;
    Nullable<std::int64_t> dartsUsedOnDouble;
    Nullable<std::vector<std::int64_t>> history;
    std::optional<OrderedMap<std::string, std::int64_t>> indexByPlayer;
  };

  X01TeamScore();
  explicit X01TeamScore(Args args);
  X01TeamScore copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01TeamScore, X01TeamScoreData>;

}  // namespace qv
