#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/atc_game.h"
#include "domain/user.h"
#include "repositories/atc/atc_games_repository.h"

namespace qv {

// The storage use cases of Around-the-clock games: each holds the repository and forwards one call;
// results and failures are those of the repository operation (see AtcGamesRepository).

struct SaveAtcGameParams {
  AtcGame game;
  User user;
};
struct GetAtcGamesParams {
  User user;
  std::int64_t offset = 0;
  std::int64_t limit = 0;
  int sortFlags = 0;
  FilterMap filters;
};
struct CountAtcGamesParams {
  User user;
  int sortFlags = 0;
  FilterMap filters;
};
struct DeleteAtcGamesParams {
  std::vector<std::int64_t> ids;
};

// The repository every Around-the-clock games use case holds.
class AtcGamesUseCase {
 public:
  explicit AtcGamesUseCase(std::shared_ptr<AtcGamesRepository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<AtcGamesRepository> repository_;
};

// The game's stored id (a new one on the first save). A failure reaches the caller as a
// SaveFailedError naming the game and the error underneath.
class SaveAtcGameUseCase : public AtcGamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveAtcGameUseCase";
  using AtcGamesUseCase::AtcGamesUseCase;
  QFuture<std::int64_t> call(const SaveAtcGameParams& params) const {
    return repository_->saveOrFail(params.game, params.user);
  }
};

class GetAtcGamesUseCase : public AtcGamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "GetAtcGamesUseCase";
  using AtcGamesUseCase::AtcGamesUseCase;
  QFuture<AtcGamesPage> call(const GetAtcGamesParams& params) const {
    return repository_->findPage(PageQuery{params.sortFlags, params.filters, params.offset, params.limit},
                                 params.user);
  }
};

class CountAtcGamesUseCase : public AtcGamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "CountAtcGamesUseCase";
  using AtcGamesUseCase::AtcGamesUseCase;
  QFuture<std::int64_t> call(const CountAtcGamesParams& params) const {
    return repository_->count(CountQuery{params.sortFlags, params.filters}, params.user);
  }
};

class DeleteAtcGamesUseCase : public AtcGamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteAtcGamesUseCase";
  using AtcGamesUseCase::AtcGamesUseCase;
  QFuture<void> call(const DeleteAtcGamesParams& params) const { return repository_->deleteByIds(params.ids); }
};

class DeleteAllAtcGamesUseCase : public AtcGamesUseCase {
 public:
  static constexpr std::string_view kTypeName = "DeleteAllAtcGamesUseCase";
  using AtcGamesUseCase::AtcGamesUseCase;
  QFuture<void> call(const NoParams&) const { return repository_->deleteAll(); }
};

}  // namespace qv
