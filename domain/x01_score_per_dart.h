#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"
#include "domain/x01_score.h"

namespace qv {

struct X01ScorePerDartData {
  std::optional<X01Score> dart1;
  std::optional<X01Score> dart2;
  std::optional<X01Score> dart3;
};

// The up to three darts of the visit being entered on the per-dart pad.
class X01ScorePerDart : public DomainValue<X01ScorePerDart, X01ScorePerDartData> {
 public:
  static constexpr std::string_view kTypeId = "X01ScorePerDart";
  struct Args {
    Arg<X01Score> dart1 = unset;
    Arg<X01Score> dart2 = unset;
    Arg<X01Score> dart3 = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Nullable<X01Score> dart1 = unset;
    Nullable<X01Score> dart2 = unset;
    Nullable<X01Score> dart3 = unset;
  };

  X01ScorePerDart();
  explicit X01ScorePerDart(Args args);
  X01ScorePerDart copyWith(Copy copy) const;
  // The sum of the darts' points; a missing dart counts 0.
  std::int64_t total() const;

  static const auto& schema();
};

extern template class DomainValue<X01ScorePerDart, X01ScorePerDartData>;

}  // namespace qv
