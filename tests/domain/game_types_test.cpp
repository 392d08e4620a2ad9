/*
 * Checks the compile-time list of game types: its order, the lookup from a runtime GameType to the
 * matching game class, and the std::invalid_argument for values outside it.
 */
#include "domain/game_types.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "domain/game.h"

namespace qv {
namespace {

TEST(GameTypesTest, EveryGameTypeReachesItsOwnGameAndNoOtherIsKnown) {
  std::vector<GameType> listed;
  GameTypes::forEach(
      [&]<class Game>(std::type_identity<Game>) { listed.push_back(Game::Traits::kGameType); });
  EXPECT_EQ(listed, (std::vector<GameType>{GameType::x01, GameType::cricket, GameType::aroundTheClock}));

  for (const GameType type : listed) {
    const GameType reached =
        GameTypes::with(type, []<class Game>(std::type_identity<Game>) { return Game::Traits::kGameType; });
    EXPECT_EQ(reached, type) << enumName(type);
  }
  // Probes both ends: a negative value, and kSize as the first value past the list.
  for (const int outside : {-1, static_cast<int>(GameTypes::kSize)}) {
    EXPECT_THROW(GameTypes::with(static_cast<GameType>(outside), [](auto) { return 0; }),
                 std::invalid_argument)
        << outside;
  }
}

}  // namespace
}  // namespace qv
