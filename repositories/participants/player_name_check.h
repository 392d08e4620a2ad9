#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/objectstore/store.h"

namespace qv {

// The names of one user's stored players, compared with spaces around them removed and letter case
// ignored, to refuse a name that another player bears. Reads the rows once, inside the caller's
// transaction; used by one save only. A row whose stored data is damaged (isStoredDataDamage) is
// logged and names no one; any other failure reaches the caller.
class PlayerNameCheck {
 public:
  PlayerNameCheck(objectstore::Store& store, std::int64_t userId);

  // Throws PlayerNameExistsException (quoting `name` as given) when a player other than `id` bears
  // the name; else the name counts as taken by `id` from now on (id 0: a player about to be added).
  void claim(const std::string& name, std::int64_t id);

 private:
  std::multimap<std::string, std::int64_t> taken_;
};

}  // namespace qv
