#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/enums.h"
#include "domain/value/color.h"
#include "domain/value/date_time.h"

// What a list of saved games shows of each game: read from the game row and its participant rows
// only, never from the score logs and statistics beneath them. Plain values; any thread. How a
// stored row becomes one stands apart in game_summary_rows.h.
namespace qv {

enum class SummaryParticipantKind { player, bot, team };

struct GameSummaryParticipant {
  std::string uid;
  std::string name;
  Color color;
  SummaryParticipantKind kind = SummaryParticipantKind::player;
  friend bool operator==(const GameSummaryParticipant&, const GameSummaryParticipant&) = default;
};

// One stored game as a list row. `points` is the start score where the game type has one.
struct GameSummary {
  std::int64_t id = 0;
  std::string uid;
  DateTime date;
  GameStatus status = GameStatus::notStarted;
  std::optional<std::int64_t> points;
  std::vector<GameSummaryParticipant> participants;  // in play order
  std::optional<GameSummaryParticipant> winner;
  // Its own rows read, but the whole game does not (a row below them is damaged or was lost): it
  // is listed, and cannot be opened.
  bool damaged = false;
};

// The summary of a whole game (a game just saved, or one read in full).
template <class Game>
GameSummary summaryOf(const Game& game) {
  GameSummary s{.id = game->id, .uid = game->uid, .date = game->date, .status = game->status};
  if constexpr (requires { game->settings->points; }) s.points = game->settings->points;
  for (const auto& [uid, p] : game->participants) {
    const auto kind = p.team() ? SummaryParticipantKind::team
                               : (p.bot() ? SummaryParticipantKind::bot : SummaryParticipantKind::player);
    s.participants.push_back({p.uid(), p.name(), p.color(), kind});
  }
  if (game->winner) {
    for (const auto& p : s.participants) {
      if (p.uid == game->winner->uid()) s.winner = p;
    }
  }
  return s;
}

}  // namespace qv
