/*
 * Gives the participant tests one store with two repositories over the same holder, and helpers
 * that turn asynchronous calls into blocking ones. Saves go through the repositories and wait for
 * their futures, while the readers of rows, order texts and links go straight to the store. A test
 * can so compare what a repository returned with what was really stored. Membership shows in two
 * places, the order texts in a player's row and the relation between player and team, and there is
 * a reader for each.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFuture>
#include <optional>
#include <string>
#include <vector>

#include "repositories/participants/players_repository_impl.h"
#include "repositories/participants/team_membership.h"
#include "repositories/participants/teams_repository_impl.h"
#include "tests/repositories/store_fixture.h"

namespace qv::testing {

// The shared store fixture with both participant repositories.
class ParticipantsFixture : public StoreFixture {
 protected:
  ParticipantsFixture() : StoreFixture("participants") {}

  // Blocks until the future finishes. An exception held by the future is rethrown here, so a test
  // can wrap the call in EXPECT_THROW.
  template <class T>
  static T await(QFuture<T> future) {
    return future.result();
  }
  // QFuture<void> has no result to return, so this overload only waits; waitForFinished rethrows a
  // held exception too.
  static void await(QFuture<void> future) { future.waitForFinished(); }

  // Without an owner the player belongs to the fixture's own user.
  Player savePlayer(const std::string& name, std::optional<User> owner = std::nullopt) {
    return await(players.save(Player({.name = name}), owner.value_or(user)));
  }
  Team saveTeam(const std::string& name, std::vector<Player> members) {
    return await(teams.save(Team({.name = name, .players = std::move(members)}), user));
  }

  // An X01 statistics row of `owner`'s for a team of that name, stored, bound to team uid "old".
  X01TeamAggStatsModel x01TeamStats(const std::string& name, const User& owner) {
    X01TeamAggStatsModel row({.uid = generateUid(),
                              .name = name,
                              .teamUid = "old",
                              .legsWon = 0,
                              .setsWon = 0,
                              .matchesWon = 0,
                              .breakOfThrow = 0,
                              .holdOfThrow = 0,
                              .first9dartsAvg = std::nullopt,
                              .date = DateTime::utc(2024),
                              .gamePoints = 501,
                              .gameUid = generateUid()});
    // The owner has to be set before the put, which stores the row as it stands then.
    row.user.setTargetId(owner->id);
    store->runInTransaction(objectstore::TxMode::write, [&] { store->box<X01TeamAggStatsModel>().put(row); });
    return row;
  }

  // Dereferences without a check, so the id must be that of a stored row.
  PlayerModel playerRow(std::int64_t id) { return *store->box<PlayerModel>().get(id); }
  std::vector<std::string> teamOrderOf(std::int64_t playerId) { return playerRow(playerId).teamOrder; }
  // The team ids a player row is linked to.
  std::vector<std::int64_t> linksOf(std::int64_t playerId) {
    // The player is the source of the relation and the team its target; membersLinkedTo walks it
    // the other way.
    return store->runInTransaction(objectstore::TxMode::read, [&] {
      return store->relationTargets(TeamMembership::relationId(), playerId);
    });
  }
  // The player ids linked to a team id, whether or not the team row still exists.
  std::vector<std::int64_t> membersLinkedTo(std::int64_t teamId) {
    return store->runInTransaction(objectstore::TxMode::read, [&] {
      return store->relationSources(TeamMembership::relationId(), teamId);
    });
  }

  // Keeps the order of the list, so comparing the names checks the sorting as well.
  static std::vector<std::string> namesOf(const std::vector<Player>& list) {
    std::vector<std::string> names;
    for (const Player& p : list) names.push_back(p->name);
    return names;
  }
  static std::vector<std::string> namesOf(const std::vector<Team>& list) {
    std::vector<std::string> names;
    for (const Team& t : list) names.push_back(t->name);
    return names;
  }
  template <class Participant>
  static std::vector<std::string> namesOf(const ParticipantsPage<Participant>& page) {
    return namesOf(page.participants);
  }

  // The holder belongs to the base fixture, which is constructed before these members.
  PlayersRepositoryImpl players{holder, std::make_shared<PlayerEntityMapper>()};
  TeamsRepositoryImpl teams{holder, std::make_shared<TeamEntityMapper>()};
};

}  // namespace qv::testing
