#pragma once

#include <string>
#include <vector>

#include "domain/atc_game.h"
#include "engines/atc/atc_rules.h"

namespace qv::testing {

// Ann (a player), a level-12 bot and a team of two, one dart per double off; `darts` darts played,
// Ann hitting everything and the others missing, so she wins the one-leg match with her 21st hit.
inline AtcGame playedAtcGame(GameStatus status, int darts, const std::string& name = "Ann") {
  const auto player = [](const std::string& n) { return AtcPlayer(AtcPlayer::Args{.name = n}); };
  const AtcPlayer ann = player(name);
  const std::vector<AtcPlayer> members{player("P1"), player("P2")};
  const AtcTeam pair(AtcTeam::Args{.name = "Pair", .currentPlayerId = members[0]->uid, .players = members});
  const AtcBot bot = AtcBot::withLevel(12);
  OrderedMap<std::string, IAtcParticipant> participants;
  participants.set(ann->uid, IAtcParticipant(ann));
  participants.set(bot->uid, IAtcParticipant(bot));
  participants.set(pair->uid, IAtcParticipant(pair));
  AtcGame game(AtcGame::Args{.status = status == GameStatus::notStarted ? status : GameStatus::onGoing,
                             .participants = participants,
                             .settings = AtcGameSettings(AtcGameSettings::Args{.oneDartPerDouble = false})});
  for (int i = 0; i < darts && game->status == GameStatus::onGoing; ++i) {
    game = throwDart(game, game->currentParticipantId == ann->uid).game;
  }
  return game;
}

}  // namespace qv::testing
