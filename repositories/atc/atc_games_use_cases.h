#pragma once

#include <QFuture>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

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

// The game's stored id (a new one on the first save). A failure reaches the caller as a
// SaveFailedError naming the game and the error underneath.
class SaveAtcGameUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveAtcGameUseCase";
  explicit SaveAtcGameUseCase(std::shared_ptr<AtcGamesRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<std::int64_t> call(const SaveAtcGameParams& params) const {
    return repository_->saveOrFail(params.game, params.user);
  }

 private:
  std::shared_ptr<AtcGamesRepository> repository_;
};

}  // namespace qv
