#pragma once

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/controllers/cricket_game_controller.h"
#include "repositories/frame/repository_error.h"

namespace qv::testing {

// The storage of Cricket games and their statistics in memory, as save steps of the Cricket
// controller. A game is kept as the store keeps it: without the round being typed and without
// counters, which a load rebuilds from the logs. Saves can be made to fail (nothing written) or be
// held: the game is written at once, but the caller learns its id only when the test releases it.
// A game saved with the id of nothing stored gets a new one. UI thread only.
class FakeCricketGameStore {
 public:
  GameController<CricketControllerFamily>::SaveSteps steps() {
    return {.game = [this](const CricketGame& game, const User&) { return saveGame(game); },
            .statistics = {[this](const CricketGame& game, const User&) {
                             for (const CricketPlayer& player : statisticsPlayers(game->participants))
                               putRow(game, player->uid, player->gameStatistics);
                             return QtFuture::makeReadyFuture();
                           },
                           [this](const CricketGame& game, const User&) {
                             for (const CricketTeam& team : statisticsTeams(game->participants))
                               putRow(game, team->uid, team->gameStatistics);
                             return QtFuture::makeReadyFuture();
                           }}};
  }

  std::optional<CricketGame> find(std::int64_t id) const {
    const auto it = games.find(id);
    return it == games.end() ? std::nullopt : std::optional<CricketGame>(it->second);
  }
  // "participant uid: matches won" of the statistics rows of `game`, in the order first written.
  std::vector<std::string> rowsOf(const CricketGame& game) const {
    std::vector<std::string> out;
    for (const Row& row : rows) {
      if (row.gameUid == game->uid) out.push_back(row.participantUid + ": " + std::to_string(row.matchesWon));
    }
    return out;
  }

  bool isHolding() const { return held_ != nullptr; }
  void releaseHeld() {
    held_->addResult(heldId_);
    held_->finish();
    held_.reset();
  }

  // The game as the store keeps it.
  static CricketGame asStored(const CricketGame& game, std::int64_t id) {
    const auto kept = [](const CricketGameScore& score) {
      return score.copyWith({.typedTargetNumbersStatus = CricketCounters(),
                             .enteredTargetNumbersStatus = CricketCounters(),
                             .typedScore = CricketTypedScore()});
    };
    OrderedMap<std::string, ICricketParticipant> participants;
    for (const auto& [uid, participant] : game->participants) {
      if (const CricketTeam* team = participant.team()) {
        std::vector<CricketPlayer> members;
        for (const CricketPlayer& member : (*team)->players)
          members.push_back(member.copyWith({.gameScore = kept(member->gameScore)}));
        participants.set(uid, ICricketParticipant(
                                  team->copyWith({.gameScore = kept((*team)->gameScore), .players = members})));
      } else {
        participants.set(uid, participant.copyWith({.gameScore = kept(participant.gameScore())}));
      }
    }
    return game.copyWith({.id = id, .participants = participants});
  }

  // One statistics row per game and participant; a save of the game again rewrites it.
  struct Row {
    std::string gameUid;
    std::string participantUid;
    std::int64_t matchesWon = 0;
  };

  std::map<std::int64_t, CricketGame> games;
  std::vector<Row> rows;
  bool failSaves = false;
  bool holdSaves = false;

 private:
  QFuture<std::int64_t> saveGame(const CricketGame& game) {
    if (failSaves) {
      return QtFuture::makeExceptionalFuture<std::int64_t>(
          std::make_exception_ptr(SaveFailedError("CricketGame " + game->uid, "the disk is full")));
    }
    const std::int64_t id = games.contains(game->id) ? game->id : nextId_++;
    games.insert_or_assign(id, asStored(game, id));
    if (!holdSaves) return QtFuture::makeReadyFuture(id);
    held_ = std::make_unique<QPromise<std::int64_t>>();
    held_->start();
    heldId_ = id;
    return held_->future();
  }
  void putRow(const CricketGame& game, const std::string& uid, const CricketGameStatistics& statistics) {
    const Row written{game->uid, uid, statistics->matchStats->matchesWon};
    for (Row& row : rows) {
      if (row.gameUid == written.gameUid && row.participantUid == uid) {
        row = written;
        return;
      }
    }
    rows.push_back(written);
  }

  std::int64_t nextId_ = 1;
  std::unique_ptr<QPromise<std::int64_t>> held_;
  std::int64_t heldId_ = 0;
};

}  // namespace qv::testing
