#pragma once

#include <stdexcept>
#include <string>

#include "domain/participant_kinds.h"

namespace qv {

// Member rotation inside a team of any game family; members rotate in the order of `players`,
// wrapping. Pure functions.

// The member after `uid`; the first member when `uid` names none. Throws std::logic_error for a
// team without members.
template <class F>
std::string memberAfter(const FamilyTeam<F>& team, const std::string& uid) {
  const auto& players = team->players;
  if (players.empty()) throw std::logic_error("team without members: " + team->uid);
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]->uid == uid) return players[(i + 1) % players.size()]->uid;
  }
  return players.front()->uid;
}

// The member before `uid`; the last member when `uid` names none; empty without members.
template <class F>
std::string memberBefore(const FamilyTeam<F>& team, const std::string& uid) {
  const auto& players = team->players;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]->uid == uid) return players[(i + players.size() - 1) % players.size()]->uid;
  }
  return players.empty() ? std::string() : players.back()->uid;
}

// The member who opened the team's part of the leg (startedFirst); empty when none carries it.
template <class F>
std::string memberStarter(const FamilyTeam<F>& team) {
  for (const auto& member : team->players) {
    if (member->startedFirst) return member->uid;
  }
  return {};
}

}  // namespace qv
