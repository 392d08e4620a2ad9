#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct X01ScoreData {
  std::int64_t id;
  std::int64_t number;
  std::int64_t dartsUsed;
  std::int64_t remainingScoreNum;
  std::optional<std::string> label;
  std::optional<std::int64_t> dartsUsedOnDouble;
  std::optional<std::vector<std::int64_t>> history;
  std::string uid;
};

// One X01 visit (a log entry: points, remaining score after it, darts, darts at a double, the
// darts' labels when entered one by one, and the total as the only history item), or one dart of
// the per-dart entry, or a participant's remaining score (`number`), or the visit being typed.
class X01Score : public DomainValue<X01Score, X01ScoreData> {
 public:
  static constexpr std::string_view kTypeId = "X01Score";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::int64_t> number = unset;
    Arg<std::int64_t> dartsUsed = unset;
    Arg<std::int64_t> remainingScoreNum = unset;
    Nullable<std::string> label = unset;
    Nullable<std::int64_t> dartsUsedOnDouble = unset;
    Nullable<std::vector<std::int64_t>> history = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::int64_t> number = unset;
    Arg<std::int64_t> dartsUsed = unset;
    Arg<std::int64_t> remainingScoreNum = unset;
    Nullable<std::string> label = unset;
    Nullable<std::int64_t> dartsUsedOnDouble = unset;
    Nullable<std::vector<std::int64_t>> history = unset;
  };

  X01Score();
  explicit X01Score(Args args);
  X01Score copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<X01Score, X01ScoreData>;

}  // namespace qv
