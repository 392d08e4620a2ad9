#pragma once

#include <stdexcept>
#include <string>

namespace qv {

// The failures the repositories raise themselves (the store's and the domain's errors pass through
// unchanged): a set or leg key, or a stored legs text, that is not of its decimal form; a stored
// team member that the game's team no longer holds.
enum class RepositoryErrorKind { format, noElement };

class RepositoryError : public std::runtime_error {
 public:
  RepositoryError(RepositoryErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  RepositoryErrorKind kind() const noexcept { return kind_; }

 private:
  RepositoryErrorKind kind_;
};

}  // namespace qv
