#pragma once

#include <map>
#include <string>
#include <vector>

#include "domain/value/ordered_map.h"

namespace qv {

// A member met twice among a game's participants, and the team where the second meeting was.
struct DuplicateParticipantResult {
  std::string playerName;
  bool found = false;
  std::string teamName;
};

// True when the line-up is not empty and holds only bots (a team counts as a bot when all of its
// members are). Any game family's participant map.
template <class P>
bool hasOnlyBots(const OrderedMap<std::string, P>& participants) {
  if (participants.empty()) return false;
  for (const auto& [uid, participant] : participants) {
    if (const auto* team = participant.team()) {
      // Team members are always players: only a team without members passes.
      if (!(*team)->players.empty()) return false;
      continue;
    }
    if (!participant.isBot()) return false;
  }
  return true;
}

// The first member, in play order, who stands in a team and also alone or in an earlier team.
template <class P>
DuplicateParticipantResult findDuplicateParticipant(const OrderedMap<std::string, P>& participants) {
  std::map<std::string, int> seenInTeams;
  for (const auto& [uid, participant] : participants) {
    const auto* team = participant.team();
    if (!team) continue;
    for (const auto& member : (*team)->players) {
      const int seen = ++seenInTeams[member->uid];
      const P* alone = participants.get(member->uid);
      if (seen > 1 || (alone && !alone->team())) return {member->name, true, participant.name()};
    }
  }
  return {};
}

}  // namespace qv
