#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "domain/user.h"
#include "domain/x01_game.h"
#include "repositories/frame/page_query.h"
#include "repositories/x01/x01_games_repository.h"

namespace qv {

// The storage use cases of X01 games: each holds the repository and forwards one call; results and
// failures are those of the repository operation (see X01GamesRepository).

struct SaveX01GameParams {
  X01Game game;
  User user;
};
struct GetX01GamesParams {
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
};
struct CountX01GamesParams {
  User user;
  int sortFlags = 0;
  FilterMap filters;
};
struct DeleteX01GamesParams {
  std::vector<std::int64_t> ids;
};

// The game's stored id (a new one on the first save). A failure reaches the caller as a
// SaveFailedError naming the game and the error underneath.
class SaveX01GameUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveX01GameUseCase";
  explicit SaveX01GameUseCase(std::shared_ptr<X01GamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<std::int64_t> call(const SaveX01GameParams& params) const {
    return repository_->saveOrFail(params.game, params.user);
  }

 private:
  std::shared_ptr<X01GamesRepository> repository_;
};

class GetX01GamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetX01GamesUseCase";
  explicit GetX01GamesUseCase(std::shared_ptr<X01GamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<X01GamesPage> call(const GetX01GamesParams& params) const {
    return repository_->findPage(PageQuery{params.sortFlags, params.filters, params.offset, params.limit},
                                 params.user);
  }

 private:
  std::shared_ptr<X01GamesRepository> repository_;
};

class CountX01GamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "CountX01GamesUseCase";
  explicit CountX01GamesUseCase(std::shared_ptr<X01GamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<std::int64_t> call(const CountX01GamesParams& params) const {
    return repository_->count(CountQuery{params.sortFlags, params.filters}, params.user);
  }

 private:
  std::shared_ptr<X01GamesRepository> repository_;
};

class DeleteX01GamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteX01GamesUseCase";
  explicit DeleteX01GamesUseCase(std::shared_ptr<X01GamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<void> call(const DeleteX01GamesParams& params) const {
    return repository_->deleteByIds(params.ids);
  }

 private:
  std::shared_ptr<X01GamesRepository> repository_;
};

class DeleteAllX01GamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllX01GamesUseCase";
  explicit DeleteAllX01GamesUseCase(std::shared_ptr<X01GamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<void> call(const NoParams&) const { return repository_->deleteAll(); }

 private:
  std::shared_ptr<X01GamesRepository> repository_;
};

}  // namespace qv
