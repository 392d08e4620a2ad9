/*
 * Gives the test process a private home folder and hands out fresh folders inside it. Whichever of
 * the two functions is called first creates the home, since makeTempDir goes through
 * useTemporaryHome. The environment then stays changed until the process ends, when the static
 * object's destructor deletes the whole tree.
 */
#include "tests/support/temp_home.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qv::testing {
namespace {

struct TempHome {
  std::filesystem::path path;

  TempHome() {
    // mkdtemp writes the generated name over the six X's, so the pattern must be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
    for (const char* sub : {".config", ".local/share", ".cache", "runtime"}) {
      std::filesystem::create_directories(path / sub);
    }
    std::filesystem::permissions(path / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (path / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (path / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (path / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (path / "runtime").c_str(), 1);
  }
  ~TempHome() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& useTemporaryHome() {
  static TempHome home;
  return home.path;
}

std::filesystem::path makeTempDir(const char* prefix) {
  std::string pattern = (useTemporaryHome() / (std::string(prefix) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace qv::testing
