#pragma once

#include <string_view>

namespace qv {

// The players and teams tables' "unused" services: their implementations hold nothing, and no
// screen asks them anything yet. Registered so that the locator matches the registration table.
class UnusedPlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "UnusedPlayersUseCase";
};

class UnusedTeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "UnusedTeamsUseCase";
};

}  // namespace qv
