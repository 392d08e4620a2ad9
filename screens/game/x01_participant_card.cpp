/*
 * Turns one participant's match statistics into the texts of its card, and decides from plain
 * values whether the card stands out and how many chip lines it gets.
 */
#include "screens/game/x01_participant_card.h"

#include "engines/match/match_flow.h"
#include "engines/notation/participant_initials.h"
#include "statistics/stat_number_format.h"

namespace qv {

X01CardFigures x01CardFigures(const IX01Participant& participant, std::int64_t currentSet) {
  const X01Statistics& stats = participant.gameStatistics()->matchStats;
  const HitAttempts& checkout = stats->hitAttempts;
  return {
      .initials = participantInitials(&participant),
      .sets = "Sets " + std::to_string(setsWon(participant)),
      .legs = "Legs " + std::to_string(legsWonInSet(participant, currentSet)),
      .average = formatStatValue(stats->roundScore->avg),
      .checkoutRate = formatPercentValue(hitRatePercent(int(checkout->hit), int(checkout->attempts))),
      .dartsPerLeg = formatStatValue(stats->dartsPerLeg->avg),
  };
}

bool x01CardHighlighted(const X01Game& game, const std::string& uid) {
  // An empty id stands for nobody being viewed, so the highlight falls back to the participant to
  // throw.
  if (game->viewParticipantId.empty()) return uid == game->currentParticipantId;
  return uid == game->viewParticipantId;
}

int x01CardChipLines(double height, bool wide) {
  // The taller limit is tested first: at height 100 a narrow card gets two lines, a wide one
  // misses 140, passes 90 and gets one.
  if (height >= (wide ? 140 : 100)) return 2;
  if (height >= (wide ? 90 : 65)) return 1;
  return 0;
}

}  // namespace qv
