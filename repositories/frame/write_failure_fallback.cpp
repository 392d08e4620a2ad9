#include "repositories/frame/write_failure_fallback.h"

#include <exception>
#include <utility>

#include "platform/logging/app_logger.h"
#include "platform/objectstore/errors.h"
#include "repositories/frame/repository_error.h"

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

QFuture<std::int64_t> onWriteErrorNamed(QFuture<std::int64_t> future, std::string entity) {
  return future.onFailed([entity = std::move(entity)]() -> std::int64_t {
    throw SaveFailedError(entity, errorTextOf(std::current_exception()));
  });
}

std::string errorTextOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const objectstore::StorageError& e) {
    return e.detail().empty() ? std::string(e.what()) : std::string(e.what()) + " (" + e.detail() + ")";
  } catch (const objectstore::ModelError& e) {
    return e.detail().empty() ? std::string(e.what()) : std::string(e.what()) + " (" + e.detail() + ")";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

QFuture<void> onWriteErrorNamed(QFuture<void> future, std::string entity) {
  return future.onFailed([entity = std::move(entity)]() {
    throw SaveFailedError(entity, errorTextOf(std::current_exception()));
  });
}

}  // namespace qv
