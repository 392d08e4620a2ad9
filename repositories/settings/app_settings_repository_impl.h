#pragma once

#include <memory>

#include "repositories/settings/app_settings_entity_mapper.h"
#include "repositories/settings/app_settings_repository.h"
#include "session/database_holder.h"

namespace qv {

// The settings row in the object store. Both operations run one short transaction on the
// calling thread and hand back a finished future, failed with the store's error when it fails.
class AppSettingsRepositoryImpl final : public AppSettingsRepository {
 public:
  AppSettingsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                            std::shared_ptr<const AppSettingsEntityMapper> mapper);

  QFuture<std::optional<AppSettings>> load() override;
  QFuture<void> save(AppSettings settings) override;

 private:
  std::shared_ptr<DatabaseHolderContract> holder_;
  std::shared_ptr<const AppSettingsEntityMapper> mapper_;
};

}  // namespace qv
