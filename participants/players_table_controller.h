/*
 * Fits the shared participants table controller to players. The events carry a page request, a new
 * player, an edited player or the players to delete, and the variant joins them into the one event
 * type of the controller. The family struct hands these types to the base template under its own
 * general names. The controller registers no handler here: it passes its use cases and scheduler
 * on to the base.
 */
#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "participants/participants_table_controller.h"

namespace qv {

using PlayersTableState = PagedListState<Player>;

// A request that sets just the user starts at offset 0, with kParticipantsPageSize as its limit
// and no sort flags or filters.
struct PlayersTablePageRequested {
  static constexpr std::string_view kTypeName = "PlayersTablePageRequested";
  std::int64_t userId = 0;
  std::int64_t offset = 0;
  std::int64_t limit = kParticipantsPageSize;
  int sortFlags = 0;
  FilterMap filters;
};
struct PlayersTablePlayerAdded {
  static constexpr std::string_view kTypeName = "PlayersTablePlayerAdded";
  Player player;
  // The same accessor name as in the updated event, so that shared code can read the player
  // without knowing the field.
  const Player& item() const { return player; }
};
struct PlayersTablePlayerUpdated {
  static constexpr std::string_view kTypeName = "PlayersTablePlayerUpdated";
  Player player;
  const Player& item() const { return player; }
};
struct PlayersTableDeleteRequested {
  static constexpr std::string_view kTypeName = "PlayersTableDeleteRequested";
  // An entry may hold no player, so a reader of items() has to check each one before using it.
  std::vector<std::optional<Player>> players;
  const auto& items() const { return players; }
};
using PlayersTableEvent = std::variant<PlayersTablePageRequested, PlayersTablePlayerAdded,
                                       PlayersTablePlayerUpdated, PlayersTableDeleteRequested>;

struct PlayersTableFamily {
  using Item = Player;
  using Repository = PlayersRepository;
  using Event = PlayersTableEvent;
  using PageRequested = PlayersTablePageRequested;
  using Added = PlayersTablePlayerAdded;
  using Updated = PlayersTablePlayerUpdated;
  using DeleteRequested = PlayersTableDeleteRequested;
};

// The players behind the players table. A factory: every participants screen gets its own.
class PlayersTableController final : public ParticipantsTableController<PlayersTableFamily> {
 public:
  static constexpr std::string_view kTypeName = "PlayersTableController";
  std::string_view typeName() const override { return kTypeName; }

  PlayersTableController(std::shared_ptr<GetPlayersUseCase> getPage,
                         std::shared_ptr<CountPlayersUseCase> count,
                         std::shared_ptr<DeletePlayersUseCase> remove,
                         std::shared_ptr<Scheduler> scheduler = nullptr)
      : ParticipantsTableController(std::move(getPage), std::move(count), std::move(remove),
                                    std::move(scheduler)) {}
};

}  // namespace qv
