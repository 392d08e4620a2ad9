/*
 * Makes again the statistics rows that recovered games lack, one game type after another, and
 * returns the sum of what putMissingStatistics reports.
 */
#include "repositories/recovery/recovered_statistics.h"

#include <type_traits>

#include "domain/game.h"
#include "platform/logging/app_logger.h"
#include "repositories/atc/atc_games_store.h"
#include "repositories/atc/atc_stored_game.h"
#include "repositories/cricket/cricket_games_store.h"
#include "repositories/cricket/cricket_stored_game.h"
#include "repositories/frame/missing_statistics.h"
#include "repositories/x01/x01_games_store.h"
#include "repositories/x01/x01_stored_game.h"

namespace qv {

std::int64_t putRecoveredStatistics(objectstore::Store& store) {
  std::int64_t made = 0;
  GameTypes::forEach([&]<class Game>(std::type_identity<Game>) {
    using Repository = typename GamesStoreOf<Game>::Repository;
    // Decided at compile time, so putMissingStatistics is never instantiated for a game without
    // statistics rows.
    if constexpr (!std::is_same_v<typename Repository::StatisticsRows, NoStatisticsRows>) {
      // Caught inside the loop, so a failure in one game type is logged, adds nothing to the sum
      // and leaves the other types to run.
      try {
        made += putMissingStatistics<typename Repository::Stored, typename Repository::StatisticsRows>(store);
      } catch (const std::exception&) {
        appLogger().error(std::string("The statistics of recovered ") + Repository::Stored::kGameName +
                              " games could not be made again",
                          std::current_exception());
      }
    }
  });
  return made;
}

}  // namespace qv
