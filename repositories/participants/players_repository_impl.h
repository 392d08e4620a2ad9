/*
 * Declares the store-backed repository together with the records that carry its arguments to the
 * worker. Each public method has a static partner that receives the open store and one record, and
 * so never touches the repository object from the worker. What an operation needs must therefore
 * be in its record.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/objectstore/store.h"
#include "repositories/participants/player_entity_mapper.h"
#include "repositories/participants/players_repository.h"
#include "session/database_holder.h"

namespace qv {

// The argument records of the players' transactions, copied to the store's worker.
struct PlayersPageArgs {
  PageQuery query;
  // Held by value, which costs little as the mapper has no state, and frees the worker from the
  // repository's shared pointer.
  PlayerEntityMapper mapper;
  std::int64_t userId = 0;
};
struct PlayersCountArgs {
  CountQuery query;
  std::int64_t userId = 0;
};
struct TeamPlayersArgs {
  PlayerEntityMapper mapper;
  // The records are filled by position. Both ids have the same type, so swapping these two fields
  // would still compile and would look up the wrong user and team.
  std::int64_t userId = 0;
  std::int64_t teamId = 0;
};
struct SavePlayerArgs {
  PlayerEntityMapper mapper;
  // Full copies, so the caller may let go of its player and user as soon as save returns.
  Player player;
  User user;
};

// The store implementation of PlayersRepository; reads the store from the holder on every call and
// keeps no other state.
class PlayersRepositoryImpl final : public PlayersRepository {
 public:
  PlayersRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                        std::shared_ptr<const PlayerEntityMapper> mapper);

  QFuture<ParticipantsPage<Player>> findPage(const PageQuery& query, std::int64_t userId) override;
  QFuture<std::int64_t> count(const CountQuery& query, std::int64_t userId) override;
  QFuture<std::vector<Player>> findTeamPlayers(std::int64_t teamId, std::int64_t userId) override;
  QFuture<Player> save(const Player& player, const User& user) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

  // These expect a transaction already open on the store: the first three only read, the save and
  // the two deletes need a write one. They open none themselves.
  static ParticipantsPage<Player> findPageInTransaction(objectstore::Store& store,
                                                        const PlayersPageArgs& args);
  static std::int64_t countInTransaction(objectstore::Store& store, const PlayersCountArgs& args);
  static std::vector<Player> findTeamPlayersInTransaction(objectstore::Store& store,
                                                          const TeamPlayersArgs& args);
  static Player saveInTransaction(objectstore::Store& store, const SavePlayerArgs& args);
  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids);
  static void deleteAllInTransaction(objectstore::Store& store, const NoParams& none);

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
  std::shared_ptr<const PlayerEntityMapper> mapper_;
};

}  // namespace qv
