// Constructor defaults, the stored colour and the relation members of the entity classes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/objectstore/store.h"
#include "store/schema/entities.h"
#include "store/schema/store_model.h"
#include "tests/support/temp_home.h"

namespace qv {
namespace {

TEST(EntityClass, DefaultsAreDrawnFromTheInjectedClockAndRandomSource) {
  const ManualClock clock(1'700'000'000'000'123);
  SeededRandom random(42);
  // A second generator with the same seed replays the draws of the first. This holds only while
  // the player below is the first object to draw from random, so a new draw before it would break
  // the comparison.
  SeededRandom same(42);

  const X01GameModel game({.uid = "g", .gameStatus = "", .currentParticipantId = "", .viewParticipantId = ""},
                          clock);
  EXPECT_EQ(game.date, DateTime::now(clock));
  EXPECT_FALSE(game.date.isUtc());
  EXPECT_EQ(game.winnerParticipantId, "");
  // A date passed in must win over the clock, which stands at a different time.
  const auto given = DateTime::utc(2020, 5, 1);
  EXPECT_EQ(
      AtcGameModel(
          {.uid = "g", .gameStatus = "", .currentParticipantId = "", .viewParticipantId = "", .date = given},
          clock)
          .date,
      given);

  const X01PlayerModel player({.uid = "p",
                               .name = "n",
                               .teamOrder = std::vector<std::string>{},
                               .startedFirst = false,
                               .participantOrder = 0},
                              random);
  EXPECT_EQ(player.color, participantColor(same));
  const X01PlayerModel colored({.uid = "p",
                                .name = "n",
                                .color = Color(0x12345678),
                                .teamOrder = std::vector<std::string>{},
                                .startedFirst = false,
                                .participantOrder = 0},
                               random);
  EXPECT_EQ(colored.color, Color(0x12345678));

  // Both objects are built at the same clock reading, so only the random source can make their
  // uids differ. The length of 36 is that of a UUID in text form: 32 hex digits and 4 hyphens.
  const CricketTargetNumberModel a({.number = 20, .enabled = true, .closed = false}, clock, random);
  const CricketTargetNumberModel b({.number = 20, .enabled = true, .closed = false}, clock, random);
  EXPECT_EQ(a.uid.size(), 36u);
  EXPECT_NE(a.uid, b.uid);
  EXPECT_EQ(CricketTargetNumberModel({.uid = "kept", .number = 1, .enabled = true, .closed = true}).uid,
            "kept");

  // Leaving the list out gives an empty list, while passing nullopt keeps it null; the two states
  // must not be merged.
  EXPECT_EQ(X01TeamGameScoreModel({.uid = "s"}).checkedScoresLog, std::vector<std::int64_t>{});
  EXPECT_EQ(X01TeamGameScoreModel({.uid = "s", .checkedScoresLog = std::nullopt}).checkedScoresLog,
            std::nullopt);
  EXPECT_EQ(UserModel({.uid = "u", .name = "n"}).currentGameId, "");
  EXPECT_EQ(CricketTeamModel({.uid = "t", .name = "n", .startedFirst = true, .participantOrder = 1})
                .currentPlayerId,
            "");
}

TEST(EntityClass, DbColorIsTheColoursArgbValue) {
  struct Case {
    std::optional<std::int64_t> stored;
    std::int64_t read;
  };
  // Only the low 32 bits survive: 0x1'2345'6789 reads back as 0x2345'6789, and -1 as 0xFFFFFFFF. A
  // null leaves the colour as it was, which is why the last row expects the value set in the loop
  // before the call.
  const std::vector<Case> cases = {
      {0xFF2196F3, 0xFF2196F3},       {0x80FF0000, 0x80FF0000}, {0, 0},
      {0x1'2345'6789ll, 0x2345'6789}, {-1, 0xFFFFFFFF},         {std::nullopt, 0xFF4CAF50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    TeamModel team({.uid = "t", .name = "n"});
    team.color = Color(0xFF4CAF50);
    team.setDbColor(c.stored);
    EXPECT_EQ(team.dbColor(), c.read);
    // A colour with the top alpha bit set, such as 0x80FF0000, would turn negative if it passed
    // through a signed 32-bit integer.
    EXPECT_GE(team.dbColor(), 0);
  }
}

TEST(EntityClass, NewLinksAreEmptyAndToManyKeysFollowTheCurrentId) {
  const StoreModel model = buildStoreModel();
  UserModel user({.uid = "u", .name = "n"});
  const auto* binding = model.binding<UserModel>();
  auto links = binding->toManyLinks(user);
  ASSERT_EQ(links.size(), 2u);
  // The owner id is the object's id at the time of the call, and an object that was never put has
  // id 0.
  EXPECT_EQ(links[0].first.ownerId, 0);
  EXPECT_EQ(links[0].first.kind, objectstore::RelationKind::toOneBacklink);
  // For a backlink this number is the id of the userId property in the source entity: 5 in
  // PlayerModel, 4 in TeamModel.
  EXPECT_EQ(links[0].first.propertyOrRelationId, 5u);
  EXPECT_EQ(links[0].second, &user.players);
  EXPECT_EQ(links[1].first.propertyOrRelationId, 4u);
  EXPECT_EQ(links[1].second, &user.teams);
  EXPECT_TRUE(binding->toOneLinks(user).empty());

  auto store =
      objectstore::Store::open(buildStoreModel(), {.directory = testing::makeTempDir("links") / "obx_db"});
  store->runInTransaction(objectstore::TxMode::write, [&] { store->box<UserModel>().put(user); });
  ASSERT_NE(user.id, 0);
  // The links are fetched again because those taken before the put still describe owner 0.
  for (const auto& [info, list] : binding->toManyLinks(user)) EXPECT_EQ(info.ownerId, user.id);

  PlayerModel player({.uid = "p", .name = "n", .teamOrder = std::vector<std::string>{}});
  EXPECT_EQ(player.user.targetId(), 0);
  EXPECT_EQ(player.user.state(), objectstore::ToOneState::none);
  EXPECT_TRUE(player.team.empty());
  player.user.setTargetId(77);
  // Setting the id must leave the other members alone. The target 77 need not exist, since this
  // player is never put in a store.
  model.binding<PlayerModel>()->setId(player, 5);
  EXPECT_EQ(player.id, 5);
  EXPECT_EQ(player.uid, "p");
  EXPECT_EQ(player.user.targetId(), 77);
  const auto toOne = model.binding<PlayerModel>()->toOneLinks(player);
  ASSERT_EQ(toOne.size(), 1u);
  EXPECT_EQ(toOne[0], &player.user);
  const auto toMany = model.binding<PlayerModel>()->toManyLinks(player);
  ASSERT_EQ(toMany.size(), 1u);
  EXPECT_EQ(toMany[0].first.kind, objectstore::RelationKind::toMany);
  // For a to-many link the number is a relation id, which is counted separately from property ids.
  EXPECT_EQ(toMany[0].first.propertyOrRelationId, 1u);
  EXPECT_EQ(toMany[0].first.ownerId, 5);
}

TEST(EntityClass, TeamMembershipIsOneRelationSeenFromBothSides) {
  auto store =
      objectstore::Store::open(buildStoreModel(), {.directory = testing::makeTempDir("teams") / "obx_db"});
  std::int64_t playerId = 0;
  store->runInTransaction(objectstore::TxMode::write, [&] {
    UserModel user({.uid = "u", .name = "n"});
    PlayerModel player({.uid = "p", .name = "Zoë", .teamOrder = std::vector<std::string>{"a_0", "b_1"}});
    // The user and both teams are new objects that are never put themselves; storing the player
    // has to store them and connect them too.
    player.user.setTarget(std::move(user));
    player.team.add(TeamModel({.uid = "a", .name = "A"}));
    player.team.add(TeamModel({.uid = "b", .name = "B"}));
    playerId = store->box<PlayerModel>().put(player);
  });
  // Reading in a second transaction shows what the store kept, not the objects built above.
  store->runInTransaction(objectstore::TxMode::read, [&] {
    auto player = store->box<PlayerModel>().get(playerId);
    // A failed ASSERT returns from the lambda only, so it protects the dereferences below but does
    // not end the test function itself.
    ASSERT_TRUE(player);
    ASSERT_NE(player->user.targetId(), 0);
    EXPECT_EQ(player->user.target()->players.size(), 1u);
    ASSERT_EQ(player->team.size(), 2u);
    // Each team leads back to the one player, though only the player's side of the membership was
    // filled in.
    for (auto& team : player->team) {
      ASSERT_EQ(team.players.size(), 1u);
      EXPECT_EQ(team.players[0].name, "Zoë");
    }
  });
}

}  // namespace
}  // namespace qv
