#pragma once

#include <QFuture>
#include <string_view>

#include "domain/enums.h"

namespace qv {

// The game configuration the user keeps in preferences (not in the object store): for now the
// default game configuration mode under "default_game_config_mode", stored by value name; a
// missing or unknown name reads as standard.
class GameConfigStore {
 public:
  static constexpr std::string_view kTypeName = "GameConfigStore";
  virtual ~GameConfigStore() = default;
  virtual QFuture<DefaultGameConfigMode> loadDefaultGameConfigMode() = 0;
  virtual QFuture<void> saveDefaultGameConfigMode(DefaultGameConfigMode mode) = 0;
};

}  // namespace qv
