/*
 * Supplies participant tests with a players repository that fails on demand and a fixture that
 * saves players and teams in a real store. Tests reach the store through the two repositories or
 * the save helpers, which block until the write is done.
 */
#pragma once

#include <QFuture>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "repositories/participants/participants_use_cases.h"
#include "repositories/participants/players_repository_impl.h"
#include "repositories/participants/teams_repository_impl.h"
#include "tests/repositories/store_fixture.h"
#include "tests/support/qt_test_app.h"

namespace qv::testing {

// A players repository whose every call fails, as a store that cannot be read or written.
class FailingPlayersRepository final : public PlayersRepository {
 public:
  template <class T>
  static QFuture<T> failed() {
    // The future is already finished with the exception, so the call itself does not throw: the
    // error surfaces where the result is read or a failure handler runs.
    return QtFuture::makeExceptionalFuture<T>(
        std::make_exception_ptr(std::runtime_error("store unavailable")));
  }
  QFuture<ParticipantsPage<Player>> findPage(const PageQuery&, std::int64_t) override {
    return failed<ParticipantsPage<Player>>();
  }
  QFuture<std::int64_t> count(const CountQuery&, std::int64_t) override { return failed<std::int64_t>(); }
  QFuture<std::vector<Player>> findTeamPlayers(std::int64_t, std::int64_t) override {
    return failed<std::vector<Player>>();
  }
  QFuture<Player> save(const Player&, const User&) override { return failed<Player>(); }
  QFuture<void> deleteByIds(const std::vector<std::int64_t>&) override { return failed<void>(); }
  QFuture<void> deleteAll() override { return failed<void>(); }
};

// A real store on a temporary folder with both participant repositories, and the app's event loop.
class ParticipantsStoreFixture : public StoreFixture {
 protected:
  // The repositories below are member initialisers and are built before this body runs, so their
  // constructors must not rely on the application made here.
  ParticipantsStoreFixture() : StoreFixture("participants") { ensureQtApplication(); }

  // Use the returned player, not the one passed in, where an id is needed.
  Player savePlayer(const std::string& name) { return players->save(Player({.name = name}), user).result(); }
  Team saveTeam(const std::string& name, std::vector<Player> members) {
    return teams->save(Team({.name = name, .players = std::move(members)}), user).result();
  }

  // Both repositories get the same holder, so teams and their members live in one store.
  std::shared_ptr<PlayersRepository> players =
      std::make_shared<PlayersRepositoryImpl>(holder, std::make_shared<PlayerEntityMapper>());
  std::shared_ptr<TeamsRepository> teams =
      std::make_shared<TeamsRepositoryImpl>(holder, std::make_shared<TeamEntityMapper>());
};

}  // namespace qv::testing
