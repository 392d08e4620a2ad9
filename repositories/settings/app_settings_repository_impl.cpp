/*
 * Reads and overwrites the single settings row through the store's box, with the mapper converting
 * at the edge. Both operations do their work before they return, inside a helper that turns the
 * outcome into a finished future.
 */
#include "repositories/settings/app_settings_repository_impl.h"

#include <QPromise>

#include "platform/objectstore/box.h"
#include "platform/objectstore/store.h"

namespace qv {
namespace {

// Runs the body at once on the calling thread; what it throws ends up in the future and never
// reaches the caller directly.
template <typename T, typename F>
QFuture<T> finished(F&& body) {
  QPromise<T> promise;
  QFuture<T> future = promise.future();
  promise.start();
  try {
    // A void promise has no addResult, so the two cases must be split at compile time.
    if constexpr (std::is_void_v<T>) {
      body();
    } else {
      promise.addResult(body());
    }
  } catch (...) {
    promise.setException(std::current_exception());
  }
  promise.finish();
  return future;
}

}  // namespace

AppSettingsRepositoryImpl::AppSettingsRepositoryImpl(std::shared_ptr<DatabaseHolderContract> holder,
                                                     std::shared_ptr<const AppSettingsEntityMapper> mapper)
    : holder_(std::move(holder)), mapper_(std::move(mapper)) {}

QFuture<std::optional<AppSettings>> AppSettingsRepositoryImpl::load() {
  return finished<std::optional<AppSettings>>([this]() -> std::optional<AppSettings> {
    std::vector<AppSettingsModel> rows = holder_->store()->box<AppSettingsModel>().getAll();
    if (rows.empty()) return std::nullopt;
    return mapper_->fromEntity(rows.front());
  });
}

QFuture<void> AppSettingsRepositoryImpl::save(AppSettings settings) {
  // Capturing the parameter by reference holds because finished runs the body before save returns.
  return finished<void>([this, &settings] {
    AppSettingsModel row = mapper_->toEntity(settings);
    auto& box = holder_->store()->box<AppSettingsModel>();
    // One row only: whatever id the value carries, the first stored row is the one overwritten.
    const std::vector<AppSettingsModel> rows = box.getAll();
    row.id = rows.empty() ? 0 : rows.front().id;
    box.put(row);
  });
}

}  // namespace qv
