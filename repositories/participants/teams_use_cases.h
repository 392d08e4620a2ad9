/*
 * Gives each team operation a small class whose call method unpacks a parameter struct into one
 * TeamsRepository call and returns the future without waiting on it. The base class takes the
 * repository and the others inherit its constructor, so they differ only in type name, parameters
 * and the method they forward to. Nothing is kept between calls, so one instance can be called
 * repeatedly.
 */
#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "domain/team.h"
#include "domain/user.h"
#include "repositories/page_query.h"
#include "repositories/participants/teams_repository.h"

namespace qv {

// The use cases of kept teams: each holds the repository and forwards one call; results and
// failures are those of TeamsRepository. Pages are always kTeamsPageSize teams long.

inline constexpr std::int64_t kTeamsPageSize = 1000;

struct GetTeamsParams {
  std::int64_t userId = 0;
  // Teams to skip in the sorted, filtered order; with pages of 1000, the third page starts at
  // 2000.
  std::int64_t offset = 0;
  std::int64_t limit = kTeamsPageSize;  // not used: the page size is fixed
  int sortFlags = 0;
  FilterMap filters;
};
struct CountTeamsParams {
  std::int64_t userId = 0;
  // Passed on in the CountQuery, though TeamsRepositoryImpl counts without sorting, as order
  // cannot change the number.
  int sortFlags = 0;
  // Must equal the filters of the page request for the count to match the teams paged through.
  FilterMap filters;
};
// The teams that deleting these players deletes with them, for the warning shown before.
struct GetTeamsOfPlayersParams {
  std::int64_t userId = 0;
  std::vector<std::int64_t> playerIds;
};
struct SaveTeamParams {
  // In TeamsRepositoryImpl an id of 0, or one not stored, inserts a new team; a stored id updates
  // that team and replaces its whole membership.
  Team team;
  User user;
};
struct DeleteTeamsParams {
  std::vector<std::int64_t> ids;
};

class TeamsUseCase {
 public:
  explicit TeamsUseCase(std::shared_ptr<TeamsRepository> repository) : repository_(std::move(repository)) {}

 protected:
  // Shared ownership keeps the repository alive as long as any use case holds it.
  std::shared_ptr<TeamsRepository> repository_;
};

class GetTeamsUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetTeamsUseCase";
  using TeamsUseCase::TeamsUseCase;
  QFuture<std::vector<Team>> call(const GetTeamsParams& p) const {
    return repository_->findPage(PageQuery{p.sortFlags, p.filters, p.offset, kTeamsPageSize}, p.userId);
  }
};

class CountTeamsUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "CountTeamsUseCase";
  using TeamsUseCase::TeamsUseCase;
  QFuture<std::int64_t> call(const CountTeamsParams& p) const {
    return repository_->count(CountQuery{p.sortFlags, p.filters}, p.userId);
  }
};

class GetTeamsOfPlayersUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetTeamsOfPlayersUseCase";
  using TeamsUseCase::TeamsUseCase;
  QFuture<std::vector<Team>> call(const GetTeamsOfPlayersParams& p) const {
    return repository_->findTeamsOfPlayers(p.playerIds, p.userId);
  }
};

class SaveTeamUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveTeamUseCase";
  using TeamsUseCase::TeamsUseCase;
  QFuture<Team> call(const SaveTeamParams& p) const { return repository_->save(p.team, p.user); }
};

class DeleteTeamsUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteTeamsUseCase";
  using TeamsUseCase::TeamsUseCase;
  QFuture<void> call(const DeleteTeamsParams& p) const { return repository_->deleteByIds(p.ids); }
};

class DeleteAllTeamsUseCase : public TeamsUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllTeamsUseCase";
  using TeamsUseCase::TeamsUseCase;
  // Takes no user: TeamsRepositoryImpl removes the teams of every user in the store.
  QFuture<void> call(const NoParams&) const { return repository_->deleteAll(); }
};

}  // namespace qv
