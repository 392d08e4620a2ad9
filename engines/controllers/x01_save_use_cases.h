#pragma once

#include <QFuture>
#include <cstdint>
#include <string_view>
#include <vector>

#include "domain/user.h"
#include "domain/x01_game.h"

namespace qv {

struct SaveX01GameParams {
  X01Game game;
  User user;
};

// Stores a game with its whole graph in one write transaction; yields the stored id (a stored game is
// updated in place), or 0 when the write failed (already logged).
class SaveX01GameUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveX01GameUseCase";
  virtual ~SaveX01GameUseCase() = default;
  virtual QFuture<std::int64_t> call(const SaveX01GameParams& params) = 0;
};

struct SaveX01PlayersStatisticsParams {
  std::vector<X01Player> players;
  X01Game game;
  User user;
};

// Stores the aggregated statistics rows of the players (team members included) for one stored game.
class SaveX01PlayersStatisticsUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveX01PlayersStatisticsUseCase";
  virtual ~SaveX01PlayersStatisticsUseCase() = default;
  virtual QFuture<void> call(const SaveX01PlayersStatisticsParams& params) = 0;
};

struct SaveX01TeamsStatisticsParams {
  std::vector<X01Team> teams;
  X01Game game;
  User user;
};

// Stores the aggregated statistics rows of the teams for one stored game.
class SaveX01TeamsStatisticsUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveX01TeamsStatisticsUseCase";
  virtual ~SaveX01TeamsStatisticsUseCase() = default;
  virtual QFuture<void> call(const SaveX01TeamsStatisticsParams& params) = 0;
};

}  // namespace qv
