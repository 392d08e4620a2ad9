/*
 * Turns a journal entry into a JSON object whose keys keep the order written here.
 */
#include "session/game_replay_entry.h"

namespace qv {

nlohmann::ordered_json GameReplayEntry::toMap() const {
  nlohmann::ordered_json map = {
      {"time", time.toLocal().toIso8601()}, {"gameType", gameType}, {"action", action}, {"details", details}};
  if (data) map["data"] = *data;
  return map;
}

}  // namespace qv
