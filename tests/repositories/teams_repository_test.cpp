/*
 * Tests how teams are stored, from the helpers that keep a member's place up to whole saves,
 * deletes and pages. A team's link to its players is kept apart from their order: each member row
 * carries a text made of the team's uid, an underscore and its place, so one player can stand at
 * different places in several teams. The repository tests save through the repositories, then look
 * at the raw links and texts as well as at what is read back. Later tests damage rows on purpose
 * and compare what lists, counts and deletes make of them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "repositories/participants/participant_name_exists.h"
#include "repositories/participants/team_order.h"
#include "repositories/participants/teams_repository_impl.h"
#include "tests/repositories/participants_fixture.h"
#include "tests/support/log_capture.h"

namespace qv::testing {
namespace {

using Ids = std::vector<std::int64_t>;
using Names = std::vector<std::string>;
using Texts = std::vector<std::string>;

class TeamsRepositoryTest : public ParticipantsFixture {
 protected:
  X01TeamAggStatsModel x01Stats(const std::string& name, const User& owner) {
    return x01TeamStats(name, owner);
  }
  // Waiting on the future rethrows the error the save stored in it. An error of another type than
  // E is not caught here and fails the test by leaving it, and the message must match in full.
  template <class E>
  void expectRefused(QFuture<Team> future, const std::string& message) {
    try {
      future.waitForFinished();
      ADD_FAILURE() << "not refused";
    } catch (const E& e) {
      EXPECT_EQ(e.message, message);
    }
  }
};

TEST(TeamOrderTest, ReadsAMembersIndexFromItsTextForTheTeam) {
  struct Case {
    const char* name;
    Texts texts;
    std::int64_t expected;
  };
  // A text belongs to the team when the whole part before the underscore is its uid, so "tt_3"
  // says nothing about "t". Whatever cannot be read gives 0, the same as a real first place.
  const std::vector<Case> cases = {
      {"its text", {"a_1", "t_2"}, 2},
      {"the last text for the team", {"t_2", "t_5"}, 5},
      {"no text for the team", {"tt_3", "a_1"}, 0},
      {"not a decimal index", {"t_x"}, 0},
      {"trailing text after the digits", {"t_3x"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(teamIndexOf(c.texts, "t"), c.expected);
  }
  Texts texts = {"a_1", "t_2", "t_4"};
  // With two texts for the team, setting the index rewrites the first where it stands, "t_2" to
  // "t_0", and leaves "t_4" and the other team's text alone.
  setTeamIndex(texts, "t", 0);
  EXPECT_EQ(texts, (Texts{"a_1", "t_0", "t_4"}));
  // Dropping takes out both remaining texts for the team, "t_0" and "t_4", not just one of them.
  EXPECT_TRUE(dropTeamIndex(texts, "t"));
  EXPECT_EQ(texts, Texts{"a_1"});
}

TEST(TeamEntityMapperTest, RoundTripsATeamWithColoursAndMemberOrderWithoutAStore) {
  const User owner({.name = "u", .id = 7});
  // The members are listed C, A, B with ids 9, 4 and none, so neither sorting by name nor sorting
  // by id would give this order back.
  const Team team({.name = "Trio",
                   .id = 3,
                   .players = {Player({.name = "C", .id = 9, .color = kParticipantColors[1]}),
                               Player({.name = "A", .id = 4}), Player({.name = "B"})},
                   .color = kParticipantColors[5]});
  const TeamEntityMapper mapper;
  TeamModel row = mapper.toEntity(team, owner);
  EXPECT_EQ(row.dbColor(), static_cast<std::int64_t>(kParticipantColors[5].argb));
  EXPECT_EQ(row.user.targetId(), 7);
  ASSERT_EQ(row.players.size(), 3u);
  // Places count from 0, so the third member carries "_2", even though it has no id yet.
  EXPECT_EQ(row.players[2].teamOrder, Texts{team->uid + "_2"});
  EXPECT_EQ(row.players[0].user.targetId(), 7);
  EXPECT_EQ(mapper.toDomain(row), team);
}

TEST_F(TeamsRepositoryTest, SavesANewTeamWithStoredAndNewMembers) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player newcomer({.name = "Cleo", .color = kParticipantColors[2]});
  // Bob, Cleo, Anna is neither the order of the names nor the order in which the players were
  // saved, so the order read back must come from the list given.
  const Team given({.name = "Trio", .players = {bob, newcomer, anna}, .color = kParticipantColors[7]});
  const Team saved = await(teams.save(given, user));

  EXPECT_NE(saved->id, 0);
  EXPECT_EQ(saved->color, kParticipantColors[7]);
  EXPECT_EQ(namesOf(saved->players), (Names{"Bob", "Cleo", "Anna"}));
  // The newcomer was given without an id, so its stored form has to be taken from the saved team.
  const Player cleo = saved->players[1];
  EXPECT_NE(cleo->id, 0);
  EXPECT_EQ(cleo->color, kParticipantColors[2]);
  EXPECT_EQ(playerRow(cleo->id).user.targetId(), user->id);
  // The texts are checked against the uid of the team as it was given: the save must keep that
  // uid, or the stored order would belong to no team.
  EXPECT_EQ(teamOrderOf(bob->id), Texts{given->uid + "_0"});
  EXPECT_EQ(teamOrderOf(cleo->id), Texts{given->uid + "_1"});
  EXPECT_EQ(teamOrderOf(anna->id), Texts{given->uid + "_2"});
  for (const Player& p : saved->players) EXPECT_EQ(linksOf(p->id), Ids{saved->id});
  const auto page = await(teams.findPage(PageQuery{.limit = 10}, user->id)).participants;
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0], saved);
}

TEST_F(TeamsRepositoryTest, KeepsMembershipAcrossSavesWhenMembersJoinLeaveAndMove) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Player cleo = savePlayer("Cleo");
  const Player dan = savePlayer("Dan");
  // Cleo and Anna also sit in a second team, at places 0 and 1. Each later save of "Team" must
  // leave those texts and links as they are.
  const Team other = saveTeam("Other", {cleo, anna});
  const Team team = saveTeam("Team", {anna, bob, cleo});

  // Bob leaves, Dan joins, the others change places.
  const Team saved =
      await(teams.save(team.copyWith({.players = std::vector<Player>{cleo, dan, anna}}), user));
  EXPECT_EQ(namesOf(saved->players), (Names{"Cleo", "Dan", "Anna"}));
  EXPECT_EQ(namesOf(await(players.findTeamPlayers(team->id, user->id))), (Names{"Cleo", "Dan", "Anna"}));
  // Leaving a team takes away both the link and the order text, while the player's own row stays,
  // as checked below.
  EXPECT_TRUE(linksOf(bob->id).empty());
  EXPECT_TRUE(teamOrderOf(bob->id).empty());
  EXPECT_EQ(teamOrderOf(cleo->id), (Texts{other->uid + "_0", team->uid + "_0"}));
  EXPECT_EQ(teamOrderOf(dan->id), Texts{team->uid + "_1"});
  EXPECT_EQ(teamOrderOf(anna->id), (Texts{other->uid + "_1", team->uid + "_2"}));
  EXPECT_EQ(namesOf(await(players.findTeamPlayers(other->id, user->id))), (Names{"Cleo", "Anna"}));
  EXPECT_TRUE(store->box<PlayerModel>().contains(bob->id));

  // A member listed twice ends at its later place.
  const Team twice =
      await(teams.save(saved.copyWith({.players = std::vector<Player>{dan, anna, dan}}), user));
  // The list dan, anna, dan has places 0, 1 and 2. Dan's second entry overrides his first, so he
  // holds 2 and Anna 1, and nobody holds 0. Order texts may therefore have gaps, and only their
  // relative order counts.
  EXPECT_EQ(teamOrderOf(dan->id), Texts{team->uid + "_2"});
  EXPECT_EQ(teamOrderOf(anna->id), (Texts{other->uid + "_1", team->uid + "_1"}));
  EXPECT_EQ(namesOf(twice->players), (Names{"Anna", "Dan"}));
  // Cleo is missing from this last list, so just her link to the other team is left.
  EXPECT_TRUE(linksOf(cleo->id) == Ids{other->id});
}

TEST_F(TeamsRepositoryTest, RefusesTakenNamesAndWritesNothing) {
  const Player anna = savePlayer("Anna");
  const Team duo = saveTeam("Duo", {anna});
  const auto before = store->box<PlayerModel>().count();

  // Team names clash regardless of case, and the message repeats the name as it was typed, not as
  // the stored team spells it.
  expectRefused<TeamNameExistsException>(teams.save(Team({.name = "dUO", .players = {anna}}), user),
                                         "Team with name \"dUO\" already exists.");
  expectRefused<PlayerNameExistsException>(
      teams.save(Team({.name = "New", .players = {anna, Player({.name = " ANNA"})}}), user),
      "Player with name \" ANNA\" already exists.");
  // Neither Eve is stored beforehand: the two new members clash with each other, and the second
  // one is named. The player count below shows that the first was not left behind.
  expectRefused<PlayerNameExistsException>(
      teams.save(Team({.name = "New", .players = {Player({.name = "Eve"}), Player({.name = "eve"})}}), user),
      "Player with name \"eve\" already exists.");
  EXPECT_EQ(store->box<PlayerModel>().count(), before);
  EXPECT_EQ(store->box<TeamModel>().count(), 1u);

  // A team does not clash with its own stored name, so changing just the case is allowed.
  EXPECT_NO_THROW(teams.save(duo.copyWith({.name = "DUO"}), user).waitForFinished());
  // Spaces around a team's name make it a different name, whereas the new player " ANNA" above is
  // refused beside "Anna".
  EXPECT_NO_THROW(teams.save(Team({.name = " DUO ", .players = {anna}}), user).waitForFinished());
  // Names are unique per user, so another user may take "duo"; a team without members is accepted
  // too.
  const User other = storeUser("other");
  EXPECT_NO_THROW(teams.save(Team({.name = "duo"}), other).waitForFinished());
}

TEST_F(TeamsRepositoryTest, LeavesOutAMemberWhoseRowIsGone) {
  const Player anna = savePlayer("Anna");
  const Player gone = savePlayer("Gone");
  await(players.deleteByIds({gone->id}));
  // The missing player is listed first, yet Anna gets place 0 and not 1: places are given after
  // the members without a row are dropped.
  const Team saved = saveTeam("Duo", {gone, anna});
  EXPECT_EQ(namesOf(saved->players), Names{"Anna"});
  EXPECT_EQ(membersLinkedTo(saved->id), Ids{anna->id});
  EXPECT_EQ(teamOrderOf(anna->id), Texts{saved->uid + "_0"});
}

TEST_F(TeamsRepositoryTest, DeletingTeamsLeavesNoLinksOrOrderTextsOnTheirMembers) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  const Team duo = saveTeam("Duo", {anna, bob});
  const Team solo = saveTeam("Solo", {bob});
  const Team kept = saveTeam("Kept", {anna});

  // No team has id 999; an unknown id in the list must not stop the others from being deleted.
  await(teams.deleteByIds({duo->id, solo->id, 999}));
  EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{.limit = 10}, user->id))), Names{"Kept"});
  EXPECT_TRUE(membersLinkedTo(duo->id).empty());
  EXPECT_EQ(linksOf(anna->id), Ids{kept->id});
  EXPECT_EQ(teamOrderOf(anna->id), Texts{kept->uid + "_0"});
  EXPECT_TRUE(teamOrderOf(bob->id).empty());
  EXPECT_EQ(store->box<PlayerModel>().count(), 2u);

  await(teams.deleteAll());
  EXPECT_EQ(store->box<TeamModel>().count(), 0u);
  EXPECT_TRUE(teamOrderOf(anna->id).empty());
  EXPECT_TRUE(linksOf(anna->id).empty());
}

TEST_F(TeamsRepositoryTest, PagesCountsAndBindsStatisticsWithinTheUser) {
  const Player anna = savePlayer("Anna");
  const User other = storeUser("other");
  // The statistics exist before the team does. Saving "The Duo" then binds the row of the same
  // user, matching "the duo" regardless of case, by writing the team's uid into it. The other
  // user's row keeps "old" though its name matches exactly.
  const auto mine = x01Stats("the duo", user);
  const auto theirs = x01Stats("The Duo", other);
  const Team duo = saveTeam("The Duo", {anna});
  saveTeam("Alpha", {anna});
  saveTeam("Beta", {anna});
  EXPECT_EQ(store->box<X01TeamAggStatsModel>().get(mine.id)->teamUid, duo->uid);
  EXPECT_EQ(store->box<X01TeamAggStatsModel>().get(theirs.id)->teamUid, "old");

  // The filter ignores case: "Beta" matches "A" by its small a, and "The Duo" has none. The count
  // must apply the same filter as the page.
  const FilterMap filter{{"name", {GridFilterCondition{FilterKind::contains, std::string("A"), false}}}};
  EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{1, filter, 0, 10}, user->id))), (Names{"Beta", "Alpha"}));
  EXPECT_EQ(await(teams.count(CountQuery{0, filter}, user->id)), 2);
  EXPECT_EQ(await(teams.count(CountQuery{}, user->id)), 3);
  // Sorted by name the teams are Alpha, Beta, The Duo; skipping one and taking one leaves Beta.
  EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{0, {}, 1, 1}, user->id))), Names{"Beta"});
  EXPECT_EQ(await(teams.count(CountQuery{}, other->id)), 0);
}

// A team that cannot be read, its list of members naming a player row that is not stored (as a
// recovery leaves a team whose members it could not all find) or its own row failing its check, is
// logged and left out of every read of teams, never read with fewer members, and the count agrees;
// every page counts the teams left out; the players read as before.
TEST_F(TeamsRepositoryTest, LeavesOutATeamThatCannotBeRead) {
  const Player anna = savePlayer("Anna");
  const Player bob = savePlayer("Bob");
  saveTeam("Alpha", {anna, bob});
  const Team beta = saveTeam("Beta", {anna, bob});
  const Team delta = saveTeam("Delta", {bob, anna});
  saveTeam("Gamma", {bob});
  // The stages build on each other: Beta stays damaged when Delta's row is damaged too, so the
  // count of unreadable teams goes from 1 to 2.
  const struct {
    const char* name;
    std::function<void()> damage;
    std::int64_t leftOut;
    Names readable, ofAnna;
    std::int64_t unreadable;
  } stages[] = {
      {"a member list naming a player row that is not stored",
       [&] {
         // The link from player 999 is added beside the valid ones of Anna and Bob, so Beta could
         // still be read with two members, which is what must not happen.
         store->runInTransaction(objectstore::TxMode::write,
                                 [&] { store->addRelation(TeamMembership::relationId(), 999, beta->id); });
       },
       beta->id, Names{"Alpha", "Delta", "Gamma"}, Names{"Alpha", "Delta"}, 1},
      {"and a team row failing its check", [&] { damageRow<TeamModel>(delta->id); }, delta->id,
       Names{"Alpha", "Gamma"}, Names{"Alpha"}, 2},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.name);
    stage.damage();
    // A fresh capture after the damage holds just the messages of this stage's reads.
    LogCapture log;
    const auto first = await(teams.findPage(PageQuery{.limit = 10}, user->id));
    EXPECT_EQ(namesOf(first), stage.readable);
    EXPECT_EQ(first.unreadable, stage.unreadable);
    EXPECT_NE(log.messages().find("(id " + std::to_string(stage.leftOut) + ") could not be read"),
              std::string::npos)
        << log.messages();
    EXPECT_EQ(await(teams.count(CountQuery{}, user->id)), static_cast<std::int64_t>(stage.readable.size()));
    const auto page = await(teams.findPage(PageQuery{1, {}, 1, 10}, user->id));
    // In descending order with the first skipped, the first stage goes from Gamma, Delta, Alpha to
    // Delta, Alpha, and the second from Gamma, Alpha to Alpha.
    EXPECT_EQ(namesOf(page), Names(stage.readable.rbegin() + 1, stage.readable.rend()));
    EXPECT_EQ(page.unreadable, stage.unreadable) << "a later page counts them all the same";
    EXPECT_EQ(await(teams.findPage(PageQuery{0, {}, 0, 1}, user->id)).unreadable, stage.unreadable)
        << "and so does a page that ends before them";
    EXPECT_EQ(namesOf(await(teams.findTeamsOfPlayers({anna->id}, user->id)).teams), stage.ofAnna);
    EXPECT_EQ(namesOf(await(teams.findPage(PageQuery{.limit = 10}, user->id)).participants.front()->players),
              (Names{"Anna", "Bob"}));
    EXPECT_EQ(namesOf(await(players.findPage(PageQuery{.limit = 10}, user->id))), (Names{"Anna", "Bob"}));
    EXPECT_EQ(await(players.count(CountQuery{}, user->id)), 2);
  }
}

// The teams that go with deleted players: the names of those whose own row reads, a team beside a
// damaged member (Duo) among them though it does not read whole, and a count of those whose own row
// is damaged; an unreadable team that none of the players is in (Lone) is not counted. Deleting the
// players removes exactly those.
TEST_F(TeamsRepositoryTest, TheTeamsGoingWithPlayersCountThoseThatCannotBeRead) {
  const Player ada = savePlayer("Ada");
  const Player ben = savePlayer("Ben");
  const Player cy = savePlayer("Cy");
  const Player dee = savePlayer("Dee");
  saveTeam("Duo", {ada, ben});
  saveTeam("Trio", {ben, cy});
  const Team solo = saveTeam("Solo", {cy});
  saveTeam("Pair", {dee});
  const Team lone = saveTeam("Lone", {savePlayer("Eve")});
  // The damage comes after the last save, so every team is first stored with its links intact.
  damageRow<PlayerModel>(ada->id);
  damageRow<TeamModel>(solo->id);
  damageRow<TeamModel>(lone->id);
  // For "both", Ben brings Duo and Trio, and Cy brings Trio and Solo. Trio is named once, Duo is
  // named but not whole because of Ada, and Solo has no readable name and adds 1 to the count.
  const struct {
    const char* name;
    std::vector<std::int64_t> players;
    Names named, whole;
    std::int64_t unreadable;
  } cases[] = {
      {"beside a damaged member", {ben->id}, Names{"Duo", "Trio"}, Names{"Trio"}, 0},
      {"in a damaged team", {cy->id}, Names{"Trio"}, Names{"Trio"}, 1},
      {"both", {ben->id, cy->id}, Names{"Duo", "Trio"}, Names{"Trio"}, 1},
      {"none damaged among their teams", {dee->id}, Names{"Pair"}, Names{"Pair"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TeamsOfPlayers going = await(teams.findTeamsOfPlayers(c.players, user->id));
    EXPECT_EQ(going.names, c.named);
    EXPECT_EQ(namesOf(going.teams), c.whole);
    EXPECT_EQ(going.unreadable, c.unreadable);
  }
  // Of the five teams Duo, Trio and Solo go, Solo even though its row cannot be read, which leaves
  // two.
  await(players.deleteByIds({ben->id, cy->id}));
  EXPECT_EQ(store->box<TeamModel>().count(), 2u) << "Pair and Lone stay";
}

}  // namespace
}  // namespace qv::testing
