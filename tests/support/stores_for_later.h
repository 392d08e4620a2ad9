#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/support/temp_home.h"

namespace qv::testing {

// A store a revision writes for later ones to read back whole (tests/data/stores/): with
// QUORVEL_WRITE_STORES_DIR set, the match fixtures keep their store in <dir>/store instead of a
// temporary folder, and the writing tests (run alone: --gtest_filter=*WritesAStoreForLaterRevisions*)
// play their matches into it through the controllers. Without the variable those tests skip.
inline std::optional<std::filesystem::path> storesToWriteDir() {
  const char* dir = std::getenv("QUORVEL_WRITE_STORES_DIR");
  if (dir == nullptr || *dir == '\0') return std::nullopt;
  return std::filesystem::path(dir);
}

// The folder of a fixture's store: the one being written for later revisions, else a new temporary one.
inline std::filesystem::path matchStoreFolder(const char* prefix) {
  if (const auto dir = storesToWriteDir()) return *dir / "store";
  return makeTempDir(prefix);
}

}  // namespace qv::testing
