/*
 * Fits the shared participants table controller to teams and adds one event of its own. Paging,
 * adding, updating and deleting are described to the base template through the family struct. An
 * edited player is handled here instead, because teams hold copies of their members that would
 * otherwise go on showing the old data. That handler works on the items already held and asks no
 * use case for anything.
 */
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "participants/participants_table_controller.h"

namespace qv {

using TeamsTableState = PagedListState<Team>;

// Left at its defaults, a request asks for the start of the list, unsorted by flags and
// unfiltered.
struct TeamsTablePageRequested {
  static constexpr std::string_view kTypeName = "TeamsTablePageRequested";
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = kParticipantsPageSize;
  int sortFlags = 0;
  FilterMap filters;
};
struct TeamsTableTeamUpdated {
  static constexpr std::string_view kTypeName = "TeamsTableTeamUpdated";
  Team team;
  // The added event has the same accessor, so shared code can treat both alike.
  const Team& item() const { return team; }
};
// An edited player, put in place of the member of the same id in every held team.
struct TeamsTablePlayerUpdated {
  static constexpr std::string_view kTypeName = "TeamsTablePlayerUpdated";
  Player player;
};
struct TeamsTableTeamAdded {
  static constexpr std::string_view kTypeName = "TeamsTableTeamAdded";
  Team team;
  const Team& item() const { return team; }
};
struct TeamsTableDeleteRequested {
  static constexpr std::string_view kTypeName = "TeamsTableDeleteRequested";
  // Entries may be empty and need a check before use.
  std::vector<std::optional<Team>> teams;
  const auto& items() const { return teams; }
};
using TeamsTableEvent = std::variant<TeamsTablePageRequested, TeamsTableTeamUpdated, TeamsTablePlayerUpdated,
                                     TeamsTableTeamAdded, TeamsTableDeleteRequested>;

// Names the event types for the base template. TeamsTablePlayerUpdated has no name here, as it is
// handled by the controller below.
struct TeamsTableFamily {
  using Item = Team;
  using Repository = TeamsRepository;
  using Event = TeamsTableEvent;
  using PageRequested = TeamsTablePageRequested;
  using Added = TeamsTableTeamAdded;
  using Updated = TeamsTableTeamUpdated;
  using DeleteRequested = TeamsTableDeleteRequested;
};

// The teams behind the teams table. A factory: every participants screen gets its own.
class TeamsTableController final : public ParticipantsTableController<TeamsTableFamily> {
 public:
  static constexpr std::string_view kTypeName = "TeamsTableController";
  std::string_view typeName() const override { return kTypeName; }

  TeamsTableController(std::shared_ptr<GetTeamsUseCase> getPage, std::shared_ptr<CountTeamsUseCase> count,
                       std::shared_ptr<DeleteTeamsUseCase> remove,
                       std::shared_ptr<Scheduler> scheduler = nullptr)
      : ParticipantsTableController(std::move(getPage), std::move(count), std::move(remove),
                                    std::move(scheduler)) {
    // Registered in addition to what the base constructor sets up, which has run by this point.
    on<TeamsTablePlayerUpdated>([this](const TeamsTablePlayerUpdated& e, Emitter& emit) {
      TeamsTableState next = state();
      for (Team& team : next.items) {
        // The members are edited in a copy, and the team is replaced only if one of them matched.
        std::vector<Player> members = team->players;
        bool held = false;
        for (Player& member : members) {
          // Matching is by id, so a player whose name has changed is still found.
          if (member->id != e.player->id) continue;
          member = e.player;
          held = true;
        }
        // With teams of players 1, 2 and of players 3, 4, an edit of player 2 rebuilds the first
        // team and leaves the second as it is. The member keeps its place in the order.
        if (held) team = team.copyWith({.players = members});
      }
      // Emitted even when no held team has the player; the items are then unchanged.
      emit(std::move(next));
    });
  }
};

}  // namespace qv
