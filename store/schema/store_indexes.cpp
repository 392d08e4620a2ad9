/*
 * Builds seven two-property indexes, three over games and four over aggregated statistics rows;
 * entities and properties are plain strings, so a schema rename must be repeated here.
 */
#include "store/schema/store_model.h"

namespace qv {

std::vector<objectstore::IndexDefinition> storeIndexes() {
  std::vector<objectstore::IndexDefinition> indexes;
  for (const char* games : {"X01GameModel", "CricketGameModel", "AtcGameModel"})
    indexes.push_back({games, {"userId", "date"}});
  for (const char* rows : {"X01PlayerAggStatsModel", "X01TeamAggStatsModel", "CricketPlayerAggStatsModel",
                           "CricketTeamAggStatsModel"})
    indexes.push_back({rows, {"userId", "gameUid"}});
  return indexes;
}

}  // namespace qv
