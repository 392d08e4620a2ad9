#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "domain/player.h"
#include "domain/team.h"
#include "repositories/frame/grid_filter_condition.h"

namespace qv {

// Whether a name passes the "name" column's conditions as the store applies them: in the grid's
// order, each joined to the ones before by its operator; a search with empty text holds for every
// name. Without conditions every name passes.
bool nameMatches(const std::string& name, const FilterMap& filters);

// The store's order of players and teams: the name ignoring case, then the id.
std::pair<std::string, std::int64_t> nameOrderKey(const std::string& name, std::int64_t id);

// What a paged list needs of kept players and teams (PagedList's Traits).
template <class Participant>
struct ParticipantListTraits {
  static std::string identity(const Participant& p) { return p->uid; }
  static std::pair<std::string, std::int64_t> key(const Participant& p) {
    return nameOrderKey(p->name, p->id);
  }
  static bool matches(const Participant& p, const FilterMap& filters) {
    return nameMatches(p->name, filters);
  }
};

}  // namespace qv
