#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace qv {

// The failures the repositories raise themselves (the store's and the domain's errors pass through
// unchanged): a set or leg key, or a stored legs text, that is not of its decimal form; a stored
// team member that the game's team no longer holds; a write that could not be completed (raised
// only by the operations that say so, in place of the store's error); a stored game whose rows each
// read but disagree with each other or with what it held when saved (damaged: rows lost or mixed
// from different saves, as a recovery can leave them).
enum class RepositoryErrorKind { format, noElement, write, damaged };

class RepositoryError : public std::runtime_error {
 public:
  RepositoryError(RepositoryErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  RepositoryErrorKind kind() const noexcept { return kind_; }

 private:
  RepositoryErrorKind kind_;
};

// A write that could not be completed: entity() names what was being stored (type and uid),
// error() is the error text of the failure underneath; what() holds both. diskFull() when the
// failure underneath was a full disk (or a store that reached its size limit).
class SaveFailedError : public RepositoryError {
 public:
  SaveFailedError(std::string entity, std::string error, bool diskFull = false)
      : RepositoryError(RepositoryErrorKind::write, entity + ": " + error),
        entity_(std::move(entity)),
        error_(std::move(error)),
        diskFull_(diskFull) {}
  const std::string& entity() const noexcept { return entity_; }
  const std::string& error() const noexcept { return error_; }
  bool diskFull() const noexcept { return diskFull_; }

 private:
  std::string entity_;
  std::string error_;
  bool diskFull_;
};

}  // namespace qv
