#pragma once

#include <string>

#include "platform/objectstore/errors.h"

namespace qv {

// The target of a stored to-one link, for reading a stored graph: nullptr for no link (id 0), and
// a FormatError for an id that names no row. A link to a row that is gone is damage, never a reason
// to read a default in its place.
template <class Link>
auto* storedTarget(Link& link) {
  auto* found = link.target();
  if (found == nullptr && link.targetId() != 0) {
    throw objectstore::FormatError("a stored link names row " + std::to_string(link.targetId()) +
                                   ", which is not stored");
  }
  return found;
}

}  // namespace qv
