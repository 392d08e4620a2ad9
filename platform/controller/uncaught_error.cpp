#include "platform/controller/uncaught_error.h"

#include <QtGlobal>
#include <utility>

namespace qv {
namespace {

UncaughtErrorHandler& installedHandler() {
  static UncaughtErrorHandler handler;
  return handler;
}

}  // namespace

void setUncaughtErrorHandler(UncaughtErrorHandler handler) { installedHandler() = std::move(handler); }

void reportUncaughtError(std::exception_ptr error) noexcept {
  try {
    if (const auto& handler = installedHandler()) {
      handler(error);
    } else {
      qCritical("Uncaught error: %s", describeError(error).c_str());
    }
  } catch (...) {
    qCritical("The uncaught-error handler failed: %s", describeError(std::current_exception()).c_str());
  }
}

std::string describeError(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error (not a std::exception)";
  }
}

}  // namespace qv
