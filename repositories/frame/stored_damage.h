#pragma once

#include <exception>

namespace qv {

// Whether a failure to read a stored game comes from its stored data rather than from the store's
// state: a row that fails its check or names a row that is not stored (a link lost in a recovery),
// bytes out of range or not of their format, a stored name or JSON text no codec reads, a legs text
// or team member that does not fit, rows that disagree with each other or with the game's stamp. Such a game
// stays unreadable however often it is read again; any other failure (a store that is closed, a failing disk)
// may pass.
bool isStoredDataDamage(const std::exception& error);
bool isStoredDataDamage(const std::exception_ptr& error);

}  // namespace qv
