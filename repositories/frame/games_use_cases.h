#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/user.h"
#include "repositories/frame/game_summary.h"
#include "repositories/frame/games_page.h"
#include "repositories/frame/page_query.h"

namespace qv {

// The storage use cases of one game type's games, over its GamesRepository: each holds the
// repository and forwards one call; results and failures are those of the repository operation.
// A game type names each one (a class with its registered kTypeName deriving from these).

template <class Game>
struct SaveGameParams {
  Game game;
  User user;
};
struct GetGamesParams {
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
};
struct CountGamesParams {
  User user;
  int sortFlags = 0;
  FilterMap filters;
};
struct DeleteGamesParams {
  std::vector<std::int64_t> ids;
};

template <class Repository>
class GamesUseCase {
 public:
  explicit GamesUseCase(std::shared_ptr<Repository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<Repository> repository_;
};

// The game's stored id (a new one on the first save). A failure reaches the caller as a
// SaveFailedError naming the game and the error underneath.
template <class Repository>
class SaveGameUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<std::int64_t> call(const SaveGameParams<typename Repository::Game>& params) const {
    return this->repository_->saveOrFail(params.game, params.user);
  }
};

template <class Repository>
class GetGamesUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<typename Repository::Page> call(const GetGamesParams& params) const {
    return this->repository_->findPage(
        PageQuery{params.sortFlags, params.filters, params.offset, params.limit}, params.user);
  }
};

// The page of GetGamesUseCase as list rows (GameSummary): what a games list shows, without the
// score logs and statistics of each game.
template <class Repository>
class GetGameSummariesUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<GamesPage<GameSummary>> call(const GetGamesParams& params) const {
    return this->repository_->findSummaryPage(
        PageQuery{params.sortFlags, params.filters, params.offset, params.limit}, params.user);
  }
  // Of a page's games, those that do not read whole: to be marked damaged once the page shows.
  QFuture<std::vector<std::int64_t>> damagedOf(const std::vector<std::int64_t>& ids) const {
    return this->repository_->findDamaged(ids);
  }
};

// The stored game with this id, whole, if any.
template <class Repository>
class GetGameByIdUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<std::optional<typename Repository::Game>> call(std::int64_t id) const {
    return this->repository_->findById(id);
  }
};

template <class Repository>
class CountGamesUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<std::int64_t> call(const CountGamesParams& params) const {
    return this->repository_->count(CountQuery{params.sortFlags, params.filters}, params.user);
  }
};

template <class Repository>
class DeleteGamesUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<void> call(const DeleteGamesParams& params) const {
    return this->repository_->deleteByIds(params.ids);
  }
};

template <class Repository>
class DeleteAllGamesUseCase : public GamesUseCase<Repository> {
 public:
  using GamesUseCase<Repository>::GamesUseCase;
  QFuture<void> call(const NoParams&) const { return this->repository_->deleteAll(); }
};

}  // namespace qv
