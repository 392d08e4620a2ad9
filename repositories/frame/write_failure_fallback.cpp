#include "repositories/frame/write_failure_fallback.h"

#include <exception>
#include <utility>

#include "platform/logging/app_logger.h"

namespace qv {

namespace {

void logFailure(const std::string& operation) {
  appLogger().error("The store could not complete: " + operation, std::current_exception());
}

}  // namespace

QFuture<std::int64_t> onWriteErrorZero(QFuture<std::int64_t> future, std::string operation) {
  return future.onFailed([operation = std::move(operation)]() -> std::int64_t {
    logFailure(operation);
    return 0;
  });
}

QFuture<void> onWriteErrorNull(QFuture<void> future, std::string operation) {
  return future.onFailed([operation = std::move(operation)]() { logFailure(operation); });
}

}  // namespace qv
