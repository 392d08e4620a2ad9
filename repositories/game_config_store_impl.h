#pragma once

#include "repositories/game_config_store.h"

namespace qv {

// The game configuration in the user's preferences (QSettings of the app). Holds no state: the
// preferences are opened on each call. Finished futures; nothing fails.
class GameConfigStoreImpl final : public GameConfigStore {
 public:
  // The preference key; stored data, it must never change.
  static constexpr char kDefaultGameConfigModeKey[] = "default_game_config_mode";

  QFuture<DefaultGameConfigMode> loadDefaultGameConfigMode() override;
  QFuture<void> saveDefaultGameConfigMode(DefaultGameConfigMode mode) override;
};

}  // namespace qv
