#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/value/domain_value.h"

namespace qv {

struct LegsAndSetsWinsData {
  std::int64_t id;
  std::vector<std::int64_t> sets;
  OrderedMap<std::string, std::vector<std::int64_t>> legs;
  std::string uid;
};

// The sets won (their numbers, in the order won) and, per set number as decimal text, the legs won
// in that set by one participant.
class LegsAndSetsWins : public DomainValue<LegsAndSetsWins, LegsAndSetsWinsData> {
 public:
  static constexpr std::string_view kTypeId = "LegsAndSetsWins";
  struct Args {
    Arg<std::int64_t> id = unset;
    Arg<std::vector<std::int64_t>> sets = unset;
    Arg<OrderedMap<std::string, std::vector<std::int64_t>>> legs = unset;
    Arg<std::string> uid = unset;
  };
  // The fields a copy may change; the others always keep the source's value.
  struct Copy {
    Arg<std::vector<std::int64_t>> sets = unset;
    Arg<OrderedMap<std::string, std::vector<std::int64_t>>> legs = unset;
  };

  LegsAndSetsWins();
  explicit LegsAndSetsWins(Args args);
  LegsAndSetsWins copyWith(Copy copy) const;

  static const auto& schema();
};

extern template class DomainValue<LegsAndSetsWins, LegsAndSetsWinsData>;

}  // namespace qv
