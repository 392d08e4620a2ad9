#include "repositories/participants/team_entity_mapper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "repositories/participants/team_order.h"

namespace qv {

TeamModel TeamEntityMapper::toEntity(const Team& team, const User& user) const {
  TeamModel row({.id = team->id, .uid = team->uid, .name = team->name});
  row.color = team->color;
  row.user.setTargetId(user->id);
  std::int64_t index = 0;
  for (const Player& member : team->players) {
    row.players.add(players_.toEntity(member, {teamOrderText(team->uid, index++)}, user));
  }
  return row;
}

Team TeamEntityMapper::toDomain(TeamModel& row) const {
  std::vector<std::pair<std::int64_t, const PlayerModel*>> ranked;
  for (const auto& member : row.players.objects()) {
    ranked.emplace_back(teamIndexOf(member->teamOrder, row.uid), member.get());
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Player> members;
  members.reserve(ranked.size());
  for (const auto& [index, member] : ranked) members.push_back(players_.toDomain(*member));
  return Team(
      {.name = row.name, .id = row.id, .players = std::move(members), .uid = row.uid, .color = row.color});
}

}  // namespace qv
