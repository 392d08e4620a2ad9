#pragma once

#include <QFuture>
#include <memory>
#include <optional>
#include <string_view>

#include "domain/app_settings.h"
#include "repositories/settings/app_settings_repository.h"

namespace qv {

// The storage use cases of the app settings: each holds the repository and forwards one call; results
// and failures are those of the repository operation (see AppSettingsRepository).

// The stored settings, or none when nothing has been stored yet.
class LoadAppSettingsUseCase {
 public:
  static constexpr std::string_view kTypeName = "LoadAppSettingsUseCase";
  explicit LoadAppSettingsUseCase(std::shared_ptr<AppSettingsRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<std::optional<AppSettings>> call() const { return repository_->load(); }

 private:
  std::shared_ptr<AppSettingsRepository> repository_;
};

class SaveAppSettingsUseCase {
 public:
  static constexpr std::string_view kTypeName = "SaveAppSettingsUseCase";
  explicit SaveAppSettingsUseCase(std::shared_ptr<AppSettingsRepository> repository)
      : repository_(std::move(repository)) {}
  QFuture<void> call(AppSettings settings) const { return repository_->save(std::move(settings)); }

 private:
  std::shared_ptr<AppSettingsRepository> repository_;
};

}  // namespace qv
