#include "repositories/frame/game_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "repositories/frame/repository_error.h"
#include "repositories/x01/x01_games_store.h"
#include "tests/repositories/games_page_checks.h"
#include "tests/repositories/x01_store_fixture.h"
#include "tests/support/x01_game_builder.h"

namespace qv::testing {
namespace {

using K = X01Kind;

// A game whose participant row is gone, together with every list that named it (as a recovery
// that lost both pages leaves it), reads as damaged: left out of its page and counted there, and
// failing as damaged when opened, never as a game with fewer participants.
class GameRowsTest : public X01StoreFixture {
 protected:
  X01GamesRepositoryImpl repository{holder};
};

TEST_F(GameRowsTest, AGameThatLostAParticipantRowReadsAsDamaged) {
  // Player (place 0, current), team (place 1, its second member current), player (place 2, winner).
  const X01Game game =
      makeX01Game({.kinds = {K::player, K::team, K::player}, .status = GameStatus::finished});
  const auto uidAt = [&](std::size_t place) { return (game->participants.begin() + place)->first; };
  const std::string currentMember = (*(game->participants.begin() + 1)->second.team())->currentPlayerId;
  struct Case {
    const char* name;
    std::function<void()> lose;
  };
  const auto losePlayer = [&](const std::string& uid) {
    for (const X01PlayerModel& row : store->box<X01PlayerModel>().getAll())
      if (row.uid == uid) store->box<X01PlayerModel>().remove(row.id);
  };
  const std::vector<Case> cases = {
      {"the winner, at the last place", [&] { losePlayer(uidAt(2)); }},
      {"the current participant, at the first place", [&] { losePlayer(uidAt(0)); }},
      {"a team between two players",
       [&] {
         for (const X01TeamModel& row : store->box<X01TeamModel>().getAll())
           if (row.uid == uidAt(1)) store->box<X01TeamModel>().remove(row.id);
       }},
      {"the team's current member", [&] { losePlayer(currentMember); }},
  };
  // A game stored before stamps is told damaged by its own rows alone.
  for (const bool stamped : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (stamped ? "" : ", stored before stamps"));
      repository.deleteAll().waitForFinished();
      const std::int64_t whole = repository.save(makeX01Game({.kinds = {K::player, K::team}}), user).result();
      const std::int64_t damaged = repository.save(game, user).result();
      ASSERT_GT(damaged, 0);
      store->runInTransaction(objectstore::TxMode::write, [&] {
        c.lose();
        if (stamped) return;
        X01GameModel row = *store->box<X01GameModel>().get(damaged);
        row.rowsStamp.reset();
        store->box<X01GameModel>().put(row);
      });

      const auto page = repository.findPage(PageQuery{0, {}, 0, 100}, user).result();
      ASSERT_EQ(page.games.size(), 1u);
      EXPECT_EQ(page.games.front()->id, whole);
      EXPECT_EQ(page.unreadable, 1);
      EXPECT_THROW(repository.findById(damaged).result(), RepositoryError);
    }
  }
}

}  // namespace
}  // namespace qv::testing
