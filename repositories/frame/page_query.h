#pragma once

#include <cstdint>

#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// A page request handed from a use case to one repository call. sortFlags are the store's order
// flags on the operation's sort property (0 ascending, 1 descending).
struct PageQuery {
  int sortFlags = 0;
  FilterMap filters;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
};

// A count request: the page request without offset and limit.
struct CountQuery {
  int sortFlags = 0;
  FilterMap filters;
};

// The request of use cases that take nothing.
struct NoParams {};

}  // namespace qv
