#pragma once

#include <filesystem>

namespace qv::testing {

// Points HOME and the XDG folders at a fresh temporary folder, so that no test reads or writes
// the real user's settings or data. Removed again when the process ends.
const std::filesystem::path& useTemporaryHome();

// A fresh, empty folder inside the temporary home.
std::filesystem::path makeTempDir(const char* prefix = "dir");

}  // namespace qv::testing
