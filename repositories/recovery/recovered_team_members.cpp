#include "repositories/recovery/recovered_team_members.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/objectstore/store.h"
#include "platform/objectstore/store_recovery.h"
#include "repositories/atc/atc_game_entity_mapper.h"
#include "repositories/frame/stored_damage.h"
#include "store/schema/entities.h"

namespace qv {
namespace {

using objectstore::kLostRowId;

// The ids a team may hold: each choice a run of ids one after another that holds its current member.
using Choice = std::vector<std::int64_t>;

// Past this many members a run is not a team's and proves nothing; past this many ways of choosing
// the game's teams' members, the game is left damaged rather than read that often.
constexpr std::size_t kLongestRun = 8;
constexpr std::size_t kMostChoices = 256;

std::uint32_t membersRelation(objectstore::Store& store) {
  for (const auto& entity : store.schema().entities) {
    if (entity.name != "AtcTeamModel") continue;
    for (const auto& relation : entity.relations)
      if (relation.name == "players") return relation.id.id;
  }
  throw std::logic_error("the store's model has no Around-the-clock team members");
}

bool lostList(const std::vector<std::int64_t>& ids) { return ids.size() == 1 && ids.front() == kLostRowId; }

class TeamMembers {
 public:
  explicit TeamMembers(objectstore::Store& store) : store_(store), relation_(membersRelation(store)) {}

  void put() {
    for (const AtcPlayerModel& row : store_.box<AtcPlayerModel>().getAll()) {
      if (row.game.targetId() != 0 || !lostList(store_.relationSources(relation_, row.id))) continue;
      unlisted_[row.participantOrder].push_back(row.id);
      unlistedByUid_[row.uid] = {row.id, row.participantOrder};
    }
    if (unlisted_.empty()) return;
    for (auto& [order, ids] : unlisted_) std::sort(ids.begin(), ids.end());
    std::map<std::int64_t, std::vector<AtcTeamModel>> teamsOf;  // by game
    for (const AtcTeamModel& row : store_.box<AtcTeamModel>().getAll())
      if (lostList(store_.relationTargets(relation_, row.id))) teamsOf[row.game.targetId()].push_back(row);
    for (const auto& [game, teams] : teamsOf) putGame(game, teams);
  }

 private:
  // The runs of unlisted ids of the team's place in play, one after another, that hold its member.
  std::vector<Choice> choicesOf(const AtcTeamModel& team) const {
    const auto member = unlistedByUid_.find(team.currentPlayerId);
    if (member == unlistedByUid_.end() || member->second.order != team.participantOrder) return {};
    const std::vector<std::int64_t>& ids = unlisted_.at(team.participantOrder);
    const auto at = std::find(ids.begin(), ids.end(), member->second.id);
    if (at == ids.end()) return {};
    auto first = at, last = at;
    while (first != ids.begin() && *(first - 1) == *first - 1) --first;
    while (last + 1 != ids.end() && *(last + 1) == *last + 1) ++last;
    if (last - first + 1 > static_cast<std::ptrdiff_t>(kLongestRun)) return {};
    std::vector<Choice> out;
    for (auto from = first; from <= at; ++from)
      for (auto to = at; to <= last; ++to) out.emplace_back(from, to + 1);
    return out;
  }

  void list(std::int64_t team, const Choice& members, bool on) {
    for (const std::int64_t id : members) {
      if (on) {
        store_.removeRelation(relation_, kLostRowId, id);
        store_.addRelation(relation_, team, id);
      } else {
        store_.removeRelation(relation_, team, id);
        store_.addRelation(relation_, kLostRowId, id);
      }
    }
    if (on) {
      store_.removeRelation(relation_, team, kLostRowId);
    } else {
      store_.addRelation(relation_, team, kLostRowId);
    }
  }

  bool readsWhole(std::int64_t game) {
    try {
      auto row = store_.box<AtcGameModel>().readInTransaction(game);
      if (!row) return false;
      AtcGameEntityMapper().toDomain(*row);
      return true;
    } catch (const std::exception& e) {
      if (!isStoredDataDamage(e)) throw;
      return false;
    }
  }

  // Every choice of members for each of the game's teams, none holding a member twice; the one that
  // makes the game read whole stays, when it is the only one.
  void putGame(std::int64_t game, const std::vector<AtcTeamModel>& teams) {
    if (game <= 0) return;
    const auto row = store_.box<AtcGameModel>().readInTransaction(game);
    if (!row || !row->rowsStamp) return;
    std::vector<std::vector<Choice>> choices;
    std::size_t ways = 1;
    for (const AtcTeamModel& team : teams) {
      choices.push_back(choicesOf(team));
      ways *= choices.back().size();
      if (ways == 0 || ways > kMostChoices) return;
    }
    std::optional<std::vector<std::size_t>> whole;
    std::vector<std::size_t> picked(teams.size(), 0);
    for (;;) {
      std::vector<std::int64_t> taken;
      for (std::size_t i = 0; i < teams.size(); ++i)
        taken.insert(taken.end(), choices[i][picked[i]].begin(), choices[i][picked[i]].end());
      std::sort(taken.begin(), taken.end());
      if (std::adjacent_find(taken.begin(), taken.end()) == taken.end()) {
        for (std::size_t i = 0; i < teams.size(); ++i) list(teams[i].id, choices[i][picked[i]], true);
        const bool read = readsWhole(game);
        for (std::size_t i = 0; i < teams.size(); ++i) list(teams[i].id, choices[i][picked[i]], false);
        if (read && whole) return;  // two choices read whole: the rows cannot tell
        if (read) whole = picked;
      }
      std::size_t i = 0;
      while (i < teams.size() && ++picked[i] == choices[i].size()) picked[i++] = 0;
      if (i == teams.size()) break;
    }
    if (!whole) return;
    // Listed now, the members are no other team's to choose.
    for (std::size_t i = 0; i < teams.size(); ++i) {
      const Choice& members = choices[i][(*whole)[i]];
      list(teams[i].id, members, true);
      std::vector<std::int64_t>& ids = unlisted_.at(teams[i].participantOrder);
      std::erase_if(ids, [&](std::int64_t id) {
        return std::find(members.begin(), members.end(), id) != members.end();
      });
    }
  }

  objectstore::Store& store_;
  const std::uint32_t relation_;
  std::map<std::int64_t, std::vector<std::int64_t>> unlisted_;  // by place in play, in id order
  struct Unlisted {
    std::int64_t id;
    std::int64_t order;
  };
  std::map<std::string, Unlisted> unlistedByUid_;
};

}  // namespace

void putRecoveredTeamMembers(objectstore::Store& store) {
  store.runInTransaction(objectstore::TxMode::write, [&] { TeamMembers(store).put(); });
}

}  // namespace qv
