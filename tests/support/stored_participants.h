#pragma once

#include <string>
#include <vector>

#include "domain/user.h"
#include "platform/objectstore/store.h"
#include "store/schema/entities.h"

namespace qv::testing {

// Puts `players` players of `user` ("P0", "P1", ...), `teams` teams of two of them each ("T0", ...)
// and the settings row with `language`, in one transaction, as the app's pages would have.
inline void putPlayersTeamsAndSettings(objectstore::Store& store, const User& user, int players, int teams,
                                       const std::string& language) {
  store.runInTransaction(objectstore::TxMode::write, [&] {
    std::vector<PlayerModel> rows;
    for (int i = 0; i < players; ++i) {
      rows.emplace_back(PlayerModel::Args{
          .uid = generateUid(), .name = "P" + std::to_string(i), .teamOrder = std::vector<std::string>{}});
      rows.back().user.setTargetId(user->id);
      store.box<PlayerModel>().put(rows.back());
    }
    for (int t = 0; t < teams; ++t) {
      TeamModel team({.uid = generateUid(), .name = "T" + std::to_string(t)});
      team.user.setTargetId(user->id);
      team.players.add(rows[2 * t]);
      team.players.add(rows[2 * t + 1]);
      store.box<TeamModel>().put(team);
    }
    AppSettingsModel settings({.uid = generateUid(),
                               .botScoringSpeedIndex = 0,
                               .themeModeIndex = 0,
                               .themePaletteIndex = 0,
                               .languageCode = language,
                               .showTutorial = false});
    store.box<AppSettingsModel>().put(settings);
  });
}

}  // namespace qv::testing
