#pragma once

#include <cstdint>
#include <vector>

namespace qv {

// A page of games, and how many of the games it should have listed could not be read (damaged or
// unknown stored data); those are left out.
template <class Game>
struct GamesPage {
  std::vector<Game> games;
  std::int64_t unreadable = 0;
};

}  // namespace qv
