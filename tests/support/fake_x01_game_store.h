#pragma once

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/controllers/x01_save_use_cases.h"

namespace qv::testing {

// The three X01 save steps over an in-memory store: games by id, statistics rows by game uid. A
// save can be made to fail (it yields 0, as the real one does) or be held until the test releases
// it, to race it against other events.
class FakeX01GameStore final : public SaveX01GameUseCase,
                               public SaveX01PlayersStatisticsUseCase,
                               public SaveX01TeamsStatisticsUseCase {
 public:
  struct StatisticsRow {
    std::string gameUid;
    std::int64_t gameId = 0;
    std::string participantUid;
  };

  QFuture<std::int64_t> call(const SaveX01GameParams& params) override {
    if (failSaves) return QtFuture::makeReadyFuture(std::int64_t{0});
    const std::int64_t id = params.game->id != 0 ? params.game->id : nextId_++;
    games.insert_or_assign(id, params.game.copyWith({.id = id}));
    if (!holdSaves) return QtFuture::makeReadyFuture(std::int64_t{id});
    held_ = std::make_unique<QPromise<std::int64_t>>();
    held_->start();
    heldId_ = id;
    return held_->future();
  }
  QFuture<void> call(const SaveX01PlayersStatisticsParams& params) override {
    for (const auto& player : params.players) playerRows.push_back({params.game->uid, params.game->id, player->uid});
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> call(const SaveX01TeamsStatisticsParams& params) override {
    for (const auto& team : params.teams) teamRows.push_back({params.game->uid, params.game->id, team->uid});
    return QtFuture::makeReadyFuture();
  }

  bool isHolding() const { return held_ != nullptr; }
  void releaseHeld() {
    held_->addResult(heldId_);
    held_->finish();
    held_.reset();
  }

  bool failSaves = false;
  bool holdSaves = false;
  std::map<std::int64_t, X01Game> games;
  std::vector<StatisticsRow> playerRows;
  std::vector<StatisticsRow> teamRows;

 private:
  std::int64_t nextId_ = 1;
  std::unique_ptr<QPromise<std::int64_t>> held_;
  std::int64_t heldId_ = 0;
};

}  // namespace qv::testing
