#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "domain/player.h"
#include "domain/team.h"
#include "participants/bot_level_info.h"

namespace qv {

// One participant of the game being set up, as the participants screen sees it.
struct ChosenParticipant {
  std::string uid;
  std::string name;
  bool isBot = false;
  std::int64_t level = 0;
};

using KeptParticipant = std::variant<Player, Team>;

// The game-type side of picking participants: the setup page hands one, holding its own game
// controller, to the participants screen in selection mode. Removals and additions become the
// controller's events, in the order they are made. UI thread only.
class ParticipantChooser {
 public:
  virtual ~ParticipantChooser() = default;
  // The game's participants in play order.
  virtual std::vector<ChosenParticipant> participants() const = 0;
  // The kept players and teams, then a new bot of `botLevel` when it is above 0.
  virtual void addParticipants(const std::vector<KeptParticipant>& chosen, int botLevel) = 0;
  virtual void removeParticipant(const std::string& uid) = 0;
  virtual std::vector<BotLevelInfoRow> botLevelInfo(int level) const = 0;
};

}  // namespace qv
