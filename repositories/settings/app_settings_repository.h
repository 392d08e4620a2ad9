#pragma once

#include <QFuture>
#include <optional>
#include <string_view>

#include "domain/app_settings.h"

namespace qv {

// Keeps the user's app settings as the single settings row. load() yields the stored settings or
// nothing when no row exists; save() overwrites that row (or creates it), whatever id the value
// carries. A store failure fails the future. Runs on the calling thread.
class AppSettingsRepository {
 public:
  static constexpr std::string_view kTypeName = "AppSettingsRepository";
  virtual ~AppSettingsRepository() = default;
  virtual QFuture<std::optional<AppSettings>> load() = 0;
  virtual QFuture<void> save(AppSettings settings) = 0;
};

}  // namespace qv
