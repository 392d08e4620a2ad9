/*
 * Wraps each repository operation in a small object with a single call method that takes one
 * parameter record. The shared base owns the link to the repository, and the derived classes
 * inherit its constructor and add no state, so many use cases can share one repository. A call
 * returns its future straight away; the result or the failure arrives through it.
 */
#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "domain/player.h"
#include "domain/user.h"
#include "repositories/page_query.h"
#include "repositories/participants/players_repository.h"

namespace qv {

// The use cases of kept players: each holds the repository and forwards one call; results and
// failures are those of PlayersRepository. Pages are always kPlayersPageSize players long.

inline constexpr std::int64_t kPlayersPageSize = 1000;

struct GetPlayersParams {
  std::int64_t userId = 0;
  // Counted in players, not in pages: with pages of 1000 the third page starts at offset 2000.
  std::int64_t offset = 0;
  std::int64_t limit = kPlayersPageSize;  // not used: the page size is fixed
  int sortFlags = 0;
  FilterMap filters;
};
// Give the same user and filters as for the page to get the total that belongs to it.
struct CountPlayersParams {
  std::int64_t userId = 0;
  int sortFlags = 0;
  FilterMap filters;
};
struct GetTeamPlayersParams {
  std::int64_t userId = 0;
  std::int64_t teamId = 0;
};
struct SavePlayerParams {
  // An id of 0 asks for a new player; the future then delivers the player with its stored id.
  Player player;
  User user;
};
struct DeletePlayersParams {
  std::vector<std::int64_t> ids;
};

class PlayersUseCase {
 public:
  // The repository must not be null: every call goes straight through the pointer without a check.
  explicit PlayersUseCase(std::shared_ptr<PlayersRepository> repository)
      : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<PlayersRepository> repository_;
};

class GetPlayersUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetPlayersUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<std::vector<Player>> call(const GetPlayersParams& p) const {
    return repository_->findPage(PageQuery{p.sortFlags, p.filters, p.offset, kPlayersPageSize}, p.userId);
  }
};

class CountPlayersUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "CountPlayersUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<std::int64_t> call(const CountPlayersParams& p) const {
    return repository_->count(CountQuery{p.sortFlags, p.filters}, p.userId);
  }
};

class GetTeamPlayersUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetTeamPlayersUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<std::vector<Player>> call(const GetTeamPlayersParams& p) const {
    // The repository takes the team first, the reverse of the record's order; both are plain
    // integers, so the compiler would not notice a swap.
    return repository_->findTeamPlayers(p.teamId, p.userId);
  }
};

class SavePlayerUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "SavePlayerUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<Player> call(const SavePlayerParams& p) const { return repository_->save(p.player, p.user); }
};

class DeletePlayersUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeletePlayersUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<void> call(const DeletePlayersParams& p) const { return repository_->deleteByIds(p.ids); }
};

// Takes no user id: PlayersRepositoryImpl clears the players of every user, not just those of the
// current one.
class DeleteAllPlayersUseCase : public PlayersUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllPlayersUseCase";
  using PlayersUseCase::PlayersUseCase;
  QFuture<void> call(const NoParams&) const { return repository_->deleteAll(); }
};

}  // namespace qv
