#pragma once

#include <cstdint>
#include <type_traits>

#include "repositories/frame/entity_family.h"
#include "repositories/frame/game_summary.h"
#include "repositories/frame/participant_rows.h"
#include "repositories/frame/stored_link.h"
#include "repositories/frame/stored_value_codec.h"

namespace qv {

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
    const auto kind =
        std::is_same_v<R, TeamRow>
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
