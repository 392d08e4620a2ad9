#include "repositories/participants/team_membership.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>

#include "repositories/frame/row_by_row_read.h"
#include "repositories/participants/team_order.h"
#include "store/schema/entities.h"
#include "store/schema/query_properties.h"

namespace qv {

std::uint32_t TeamMembership::relationId() { return PlayerModelQuery::team().relation().id.id; }

std::vector<std::int64_t> TeamMembership::teamsHolding(objectstore::Store& store,
                                                       const std::vector<std::int64_t>& playerIds,
                                                       std::optional<std::int64_t> userId) {
  auto& players = store.box<PlayerModel>();
  auto& teams = store.box<TeamModel>();
  std::vector<std::int64_t> out;
  for (std::int64_t playerId : playerIds) {
    const auto player = players.readInTransaction(playerId);
    if (!player) continue;
    const std::int64_t owner = player->user.targetId();
    if (userId && owner != *userId) continue;
    for (std::int64_t teamId : store.relationTargets(relationId(), playerId)) {
      // A team that cannot be read is among them: its damage is the caller's to meet, when it reads it.
      const bool holds = readPastDamage(
          store,
          [&] {
            const auto team = teams.readInTransaction(teamId);
            return team && team->user.targetId() == owner;
          },
          [](const std::exception_ptr&) { return true; });
      if (holds) out.push_back(teamId);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void TeamMembership::removeTeams(objectstore::Store& store, const std::vector<std::int64_t>& teamIds) {
  auto& players = store.box<PlayerModel>();
  auto& teams = store.box<TeamModel>();
  // By member id; std::nullopt for a member whose row cannot be read, which is never rewritten.
  std::map<std::int64_t, std::optional<PlayerModel>> changed;
  for (std::int64_t teamId : teamIds) {
    // A team or a list of members that cannot be read still goes, with its links: the order texts
    // it cannot name stay behind in its members' rows, naming no team.
    readPastDamage(
        store,
        [&] {
          const auto team = teams.readInTransaction(teamId);
          if (!team) return;
          for (std::int64_t memberId : store.relationSources(relationId(), teamId)) {
            auto it = changed.find(memberId);
            if (it == changed.end()) {
              bool gone = false;
              std::optional<PlayerModel> member = readPastDamage(
                  store,
                  [&] {
                    auto row = players.readInTransaction(memberId);
                    gone = !row;
                    return row;
                  },
                  [](const std::exception_ptr&) { return std::optional<PlayerModel>(); });
              if (gone) continue;
              it = changed.emplace(memberId, std::move(member)).first;
            }
            if (it->second) dropTeamIndex(it->second->teamOrder, team->uid);
          }
        },
        [](const std::exception_ptr&) {});
  }
  teams.removeMany(teamIds);
  for (auto& [id, member] : changed) {
    if (member) players.putInTransaction(*member, objectstore::PutMode::update);
  }
}

}  // namespace qv
