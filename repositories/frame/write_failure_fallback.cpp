/*
 * Attaches failure handlers to the futures of writes: one logs and yields 0, the others raise the
 * failure again under a name. The handlers take no argument and fetch the failure with
 * std::current_exception, so their helpers work only while an exception is being handled, as it is
 * when onFailed runs them.
 */
#include "repositories/frame/write_failure_fallback.h"

#include <lmdb.h>

#include <cerrno>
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

// The failure being handled, named as `entity` unless it already names the part that failed.
[[noreturn]] void throwNamed(const std::string& entity) {
  const std::exception_ptr error = std::current_exception();
  try {
    std::rethrow_exception(error);
  } catch (const SaveFailedError&) {
    // Caught ahead of the general case so that, with nested handlers, the innermost name and its
    // disk-full answer survive.
    throw;
  } catch (...) {
    throw SaveFailedError(entity, errorTextOf(error), isDiskFull(error));
  }
}

}  // namespace

QFuture<std::int64_t> onWriteErrorZero(QFuture<std::int64_t> future, std::string operation) {
  return future.onFailed([operation = std::move(operation)]() -> std::int64_t {
    logFailure(operation);
    return 0;
  });
}

QFuture<std::int64_t> onWriteErrorNamed(QFuture<std::int64_t> future, std::string entity) {
  // throwNamed is [[noreturn]], so the lambda needs no return value although it declares one.
  return future.onFailed([entity = std::move(entity)]() -> std::int64_t { throwNamed(entity); });
}

std::string errorTextOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const objectstore::StorageError& e) {
    // The store's errors are caught before std::exception, whose handler would drop the detail.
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
  return future.onFailed([entity = std::move(entity)]() { throwNamed(entity); });
}

bool isDiskFull(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const SaveFailedError& e) {
    return e.diskFull();
  } catch (const objectstore::StorageError& e) {
    // One code field carries both LMDB's own codes and plain errno values, so it is compared with
    // both kinds.
    return e.code() == MDB_MAP_FULL || e.code() == ENOSPC || e.code() == EDQUOT;
  } catch (...) {
    return false;
  }
}

}  // namespace qv
