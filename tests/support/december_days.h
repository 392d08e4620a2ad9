#pragma once

#include "domain/value/date_time.h"

namespace qv::testing {

// A local day of December 2026, where the statistics tests' games are played.
inline DateTime dec(int day) { return DateTime::local(2026, 12, day); }

}  // namespace qv::testing
