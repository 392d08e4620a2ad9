/*
 * Passes calls for kept players and teams on to their repositories. A parameter struct carries the
 * input, a use case turns it into one repository call, and the aliases at the end bind the
 * templates to players or teams. The repository's future comes back unchanged, and a use case
 * keeps nothing between calls but its shared repository.
 */
#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <vector>

#include "domain/player.h"
#include "domain/team.h"
#include "domain/user.h"
#include "repositories/frame/page_query.h"
#include "repositories/participants/players_repository.h"
#include "repositories/participants/teams_repository.h"

namespace qv {

// The use cases of kept players and teams: each holds its repository and forwards one call;
// results and failures are those of PlayersRepository and TeamsRepository. Pages are always
// kParticipantsPageSize long. Their locator names are given where they are registered.

inline constexpr std::int64_t kParticipantsPageSize = 1000;

struct GetParticipantsParams {
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = kParticipantsPageSize;  // not used: the page size is fixed
  int sortFlags = 0;
  FilterMap filters;
};
// To match a page, a count has to be asked with the same user and filters; otherwise the two
// describe different searches.
struct CountParticipantsParams {
  std::int64_t userId = 0;
  int sortFlags = 0;
  FilterMap filters;
};
// Holds row ids only, without the user id that the read parameters carry, so the choice of rows
// rests with the caller.
struct DeleteParticipantsParams {
  std::vector<std::int64_t> ids;
};
template <class Participant>
struct SaveParticipantParams {
  Participant participant;
  User user;
};
struct GetTeamPlayersParams {
  std::int64_t userId = 0;
  std::int64_t teamId = 0;
};
// The teams that deleting these players deletes with them, for the warning shown before.
struct GetTeamsOfPlayersParams {
  std::int64_t userId = 0;
  std::vector<std::int64_t> playerIds;
};

using GetPlayersParams = GetParticipantsParams;
using GetTeamsParams = GetParticipantsParams;
using CountPlayersParams = CountParticipantsParams;
using CountTeamsParams = CountParticipantsParams;
using DeletePlayersParams = DeleteParticipantsParams;
using DeleteTeamsParams = DeleteParticipantsParams;
using SavePlayerParams = SaveParticipantParams<Player>;
using SaveTeamParams = SaveParticipantParams<Team>;

// Shared ownership keeps the repository alive for as long as a use case holds it. The pointer is
// not checked, and each call goes through it, so it must not be null.
template <class Repository>
class ParticipantsUseCase {
 public:
  explicit ParticipantsUseCase(std::shared_ptr<Repository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<Repository> repository_;
};

template <class Repository>
class GetParticipantsUseCase : public ParticipantsUseCase<Repository> {
 public:
  using ParticipantsUseCase<Repository>::ParticipantsUseCase;
  // The return type is deduced because it is whatever findPage of the given repository returns,
  // which differs between players and teams.
  auto call(const GetParticipantsParams& p) const {
    // p.limit is passed over: offset 1000 with limit 50 still asks for 1000 rows from offset 1000.
    // The this-> is required, since the base class depends on the template parameter and the bare
    // name would not be looked up there.
    return this->repository_->findPage(PageQuery{p.sortFlags, p.filters, p.offset, kParticipantsPageSize},
                                       p.userId);
  }
};

template <class Repository>
class CountParticipantsUseCase : public ParticipantsUseCase<Repository> {
 public:
  using ParticipantsUseCase<Repository>::ParticipantsUseCase;
  QFuture<std::int64_t> call(const CountParticipantsParams& p) const {
    return this->repository_->count(CountQuery{p.sortFlags, p.filters}, p.userId);
  }
};

template <class Repository, class Participant>
class SaveParticipantUseCase : public ParticipantsUseCase<Repository> {
 public:
  using ParticipantsUseCase<Repository>::ParticipantsUseCase;
  // The parameters are const and stay as they were, so the participant to go on with after a save
  // is the one in the future.
  QFuture<Participant> call(const SaveParticipantParams<Participant>& p) const {
    return this->repository_->save(p.participant, p.user);
  }
};

template <class Repository>
class DeleteParticipantsUseCase : public ParticipantsUseCase<Repository> {
 public:
  using ParticipantsUseCase<Repository>::ParticipantsUseCase;
  QFuture<void> call(const DeleteParticipantsParams& p) const {
    return this->repository_->deleteByIds(p.ids);
  }
};

// The unused parameter keeps the one-argument shape of call that the other use cases have. Neither
// a user nor a filter reaches deleteAll.
template <class Repository>
class DeleteAllParticipantsUseCase : public ParticipantsUseCase<Repository> {
 public:
  using ParticipantsUseCase<Repository>::ParticipantsUseCase;
  QFuture<void> call(const NoParams&) const { return this->repository_->deleteAll(); }
};

// Bound to the players repository, as the question is about players even though it starts from a
// team. With the base class fixed, repository_ is found without this->.
class GetTeamPlayersUseCase : public ParticipantsUseCase<PlayersRepository> {
 public:
  using ParticipantsUseCase::ParticipantsUseCase;
  QFuture<std::vector<Player>> call(const GetTeamPlayersParams& p) const {
    // The repository takes the team id first, while the struct lists the user id first. Both are
    // std::int64_t, so the compiler would not notice a swap.
    return repository_->findTeamPlayers(p.teamId, p.userId);
  }
};

// Bound to the teams repository, although the input is player ids. It only asks; the deletion is a
// separate call to DeletePlayersUseCase, so this one has to come first.
class GetTeamsOfPlayersUseCase : public ParticipantsUseCase<TeamsRepository> {
 public:
  using ParticipantsUseCase::ParticipantsUseCase;
  QFuture<TeamsOfPlayers> call(const GetTeamsOfPlayersParams& p) const {
    return repository_->findTeamsOfPlayers(p.playerIds, p.userId);
  }
};

using GetPlayersUseCase = GetParticipantsUseCase<PlayersRepository>;
using GetTeamsUseCase = GetParticipantsUseCase<TeamsRepository>;
using CountPlayersUseCase = CountParticipantsUseCase<PlayersRepository>;
using CountTeamsUseCase = CountParticipantsUseCase<TeamsRepository>;
using SavePlayerUseCase = SaveParticipantUseCase<PlayersRepository, Player>;
using SaveTeamUseCase = SaveParticipantUseCase<TeamsRepository, Team>;
using DeletePlayersUseCase = DeleteParticipantsUseCase<PlayersRepository>;
using DeleteTeamsUseCase = DeleteParticipantsUseCase<TeamsRepository>;
using DeleteAllPlayersUseCase = DeleteAllParticipantsUseCase<PlayersRepository>;
using DeleteAllTeamsUseCase = DeleteAllParticipantsUseCase<TeamsRepository>;

}  // namespace qv
