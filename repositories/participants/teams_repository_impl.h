/*
 * Runs each team operation as one transaction on the store's worker. The public methods pack their
 * arguments into a record and hand it to runInWorker with the matching static method, which gets
 * an open store and touches no member. Code already inside a transaction can therefore call the
 * static methods directly, as the recovery does with countInTransaction.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/objectstore/store.h"
#include "repositories/participants/team_entity_mapper.h"
#include "repositories/participants/teams_repository.h"
#include "session/database_holder.h"

namespace qv {

// The argument records of the teams' transactions, copied to the store's worker.
struct TeamsPageArgs {
  PageQuery query;
  // Held by value, so the transaction does not need the repository's own mapper to outlive the
  // call.
  TeamEntityMapper mapper;
  std::int64_t userId = 0;
};
struct TeamsCountArgs {
  CountQuery query;
  std::int64_t userId = 0;
};
struct TeamsOfPlayersArgs {
  TeamEntityMapper mapper;
  std::vector<std::int64_t> playerIds;
  std::int64_t userId = 0;
};
struct SaveTeamArgs {
  TeamEntityMapper mapper;
  Team team;
  User user;
};

// The store implementation of TeamsRepository; reads the store from the holder on every call and
// keeps no other state.
class TeamsRepositoryImpl final : public TeamsRepository {
 public:
  TeamsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                      std::shared_ptr<const TeamEntityMapper> mapper);

  QFuture<ParticipantsPage<Team>> findPage(const PageQuery& query, std::int64_t userId) override;
  QFuture<std::int64_t> count(const CountQuery& query, std::int64_t userId) override;
  QFuture<TeamsOfPlayers> findTeamsOfPlayers(const std::vector<std::int64_t>& playerIds,
                                             std::int64_t userId) override;
  QFuture<Team> save(const Team& team, const User& user) override;
  QFuture<void> deleteByIds(const std::vector<std::int64_t>& ids) override;
  QFuture<void> deleteAll() override;

  // Unreadable teams use up neither offset nor limit: with ids 1 to 5, team 2 unreadable, offset 2
  // and limit 2, the page holds teams 4 and 5.
  static ParticipantsPage<Team> findPageInTransaction(objectstore::Store& store, const TeamsPageArgs& args);
  static std::int64_t countInTransaction(objectstore::Store& store, const TeamsCountArgs& args);
  static TeamsOfPlayers findTeamsOfPlayersInTransaction(objectstore::Store& store,
                                                        const TeamsOfPlayersArgs& args);
  // The name is checked before anything is written. Members listed as A, B, A end with B at index
  // 1 and A at index 2.
  static Team saveInTransaction(objectstore::Store& store, const SaveTeamArgs& args);
  static void deleteByIdsInTransaction(objectstore::Store& store, const std::vector<std::int64_t>& ids);
  static void deleteAllInTransaction(objectstore::Store& store, const NoParams& none);

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
  std::shared_ptr<const TeamEntityMapper> mapper_;
};

}  // namespace qv
