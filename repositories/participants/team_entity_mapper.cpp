/*
 * Carries member order across the store, where links have no position of their own: writing turns
 * each place in the list into a text on the member's row, and reading sorts by those texts.
 */
#include "repositories/participants/team_entity_mapper.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "repositories/frame/plain_field_copy.h"
#include "repositories/participants/team_order.h"

namespace qv {

TeamModel TeamEntityMapper::toEntity(const Team& team, const User& user) const {
  auto row = makeRow<TeamModel>(team);
  row.id = team->id;
  row.user.setTargetId(user->id);
  std::int64_t index = 0;
  for (const Player& member : team->players) {
    // For the uid "ab" the members get "ab_0", "ab_1" and so on. Each new row holds this one text
    // only.
    row.players.add(players_.toEntity(member, {teamOrderText(team->uid, index++)}, user));
  }
  return row;
}

Team TeamEntityMapper::toDomain(TeamModel& row) const {
  std::vector<std::pair<std::int64_t, const PlayerModel*>> ranked;
  for (const auto& member : row.players.objects()) {
    // These pointers own nothing, so the row's member list must stay untouched until the members
    // are converted below.
    ranked.emplace_back(teamIndexOf(member->teamOrder, row.uid), member.get());
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Player> members;
  members.reserve(ranked.size());
  for (const auto& [index, member] : ranked) members.push_back(players_.toDomain(*member));
  auto args = plainArgs<Team::Args>(row);
  args.players = std::move(members);
  return Team(std::move(args));
}

}  // namespace qv
