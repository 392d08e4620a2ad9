#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <utility>

namespace qv::testing {

// The environment of an app host started as a child process: its home, settings, data, cache and
// runtime folders all under `home`, drawn offscreen.
inline QProcessEnvironment hostEnvironment(const std::filesystem::path& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", QString::fromStdString(home.string()));
  for (const auto& [name, sub] :
       {std::pair{"XDG_CONFIG_HOME", ".config"}, std::pair{"XDG_DATA_HOME", ".local/share"},
        std::pair{"XDG_CACHE_HOME", ".cache"}}) {
    environment.insert(name, QString::fromStdString((home / sub).string()));
  }
  const std::filesystem::path runtime = home / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  return environment;
}

// Where the host keeps the app's store under `home`.
inline std::filesystem::path hostStoreDirectory(const std::filesystem::path& home) {
  return home / ".local/share/Kestrova/Quorvel/obx_db";
}

}  // namespace qv::testing
