#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "domain/enums.h"
#include "domain/user.h"

namespace qv {

namespace objectstore {
class Store;
}

// The language and look the window last showed (the copy kept for the first frame, before the store
// opens).
struct KeptLook {
  ThemeMode themeMode = ThemeMode::dark;
  ThemePalette themePalette = ThemePalette::emerald;
  std::string languageCode = "en";
};

struct RecoverStoreArgs {
  std::filesystem::path damaged;  // only read
  std::filesystem::path target;   // must hold no store
  // The share done, 0 to 1, now and then on the calling thread.
  std::function<void(double)> progress;
  // Asked between the steps: true stops the recovery (RecoveryStoppedError).
  std::function<bool()> stopRequested;
  // Where the settings row was (or may have been) lost, the copy's new one is written with this
  // look, the other settings at their defaults, so that the window keeps its language and look.
  std::optional<KeptLook> keptLook;
};

// What a recovery brought back, in the terms the player knows.
struct RecoveredStore {
  // The games the damaged store held that did not read back whole; -1 (and countKnown false) when
  // the damage took the record of how many it held.
  std::int64_t gamesNotRecovered = 0;
  bool countKnown = true;
  // What the copy holds: the games that read back whole, the players, the teams with their members.
  std::int64_t gamesRecovered = 0;
  std::int64_t playersRecovered = 0;
  std::int64_t teamsRecovered = 0;
  // The players and the teams the damaged store held that the copy does not (a team also when its
  // members did not all come back, as its page then leaves it out); -1 when the damage took the
  // record of how many it held, so that some may have been lost.
  std::int64_t playersNotRecovered = 0;
  std::int64_t teamsNotRecovered = 0;
  // The copy holds the app's settings row.
  bool settingsRecovered = false;
  // The damaged store held the app's settings row and none came back: the copy's new row has the
  // kept look (when given) and the other settings at their defaults.
  bool settingsLost = false;
  // No settings row came back and the damage took the record of whether the store held one.
  bool settingsMayBeLost = false;
  // The damage left nothing that tells a game's last save from an earlier one: a game may be back
  // as it was at an earlier save.
  bool gamesMayBeEarlierSaves = false;
};

// The recovery was stopped between its steps (the app is ending); `target` may hold a half-made copy.
class RecoveryStoppedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies what the damaged store still holds into `target` with the app's full model, then makes the
// copy one the games read as they were: the user row every game names is made again where it was
// lost, a lost settings row with the kept look, the statistics rows a finished game lacks are made
// again from the game, and the games that read back whole are counted against what the damaged
// store held. Players, teams and settings are kept whatever became of the games. Runs on the calling
// thread with no store open on `target`; the store's StorageError when not one sound row could be
// read (or the copy cannot be written), RecoveryStoppedError when stopped.
RecoveredStore recoverStoreWithGames(const RecoverStoreArgs& args);

// Every user of `store` (the games, players and teams each name one), read in a transaction of its own.
std::vector<User> storeUsers(objectstore::Store& store);

}  // namespace qv
