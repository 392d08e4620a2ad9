#pragma once

#include <exception>
#include <string>

namespace qv {

// What a failed save names, for the screens and the crash report: the entity that could not be
// stored (type and uid), the error text of the failure underneath, and whether the disk was full.
struct SaveFailure {
  std::string entity;
  std::string error;
  bool diskFull = false;
  bool operator==(const SaveFailure&) const = default;
};

// The failure behind `error`: a repository's SaveFailedError keeps its own entity; any other error
// is told as a failure of `entity` with its text.
SaveFailure saveFailureOf(const std::exception_ptr& error, const std::string& entity);

}  // namespace qv
