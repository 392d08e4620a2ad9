#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "domain/enums.h"
#include "domain/value/color.h"
#include "domain/value/date_time.h"
#include "repositories/frame/entity_family.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/stored_value_codec.h"

// What a list of saved games shows of each game: read from the game row and its participant rows
// only, never from the score logs and statistics beneath them. Plain values; any thread.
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

// The summary of a stored game from its row: the row's own fields, its settings row (for the start
// score) and its participant rows; nothing below them is read.
template <class GameRow>
GameSummary summaryOfRow(GameRow& row) {
  using TeamRow = LinkTargetOf<decltype(row.teams)>;
  using BotRow = LinkTargetOf<decltype(row.bots)>;
  GameSummary s{.id = row.id, .uid = row.uid, .date = row.date, .status = decodeGameStatus(row.gameStatus)};
  if constexpr (requires { row.settings.target()->points; }) {
    if (auto* settings = storedTarget(row.settings)) s.points = settings->points;
  }
  auto participants = readParticipantRows<GameSummaryParticipant>(row, [](auto& r) {
    using R = std::remove_cvref_t<decltype(r)>;
    const auto kind = std::is_same_v<R, TeamRow>
                          ? SummaryParticipantKind::team
                          : (std::is_same_v<R, BotRow> ? SummaryParticipantKind::bot : SummaryParticipantKind::player);
    // Around-the-clock rows keep their colour as a plain number.
    if constexpr (requires { r.color; }) {
      return GameSummaryParticipant{r.uid, r.name, r.color, kind};
    } else if constexpr (requires { r.colorValue; }) {
      return GameSummaryParticipant{r.uid, r.name, Color(static_cast<std::uint32_t>(r.colorValue)), kind};
    } else {
      return GameSummaryParticipant{r.uid, r.name, {}, kind};
    }
  });
  for (const auto& [uid, p] : participants) {
    if (uid == row.winnerParticipantId) s.winner = p;
    s.participants.push_back(p);
  }
  return s;
}

}  // namespace qv
